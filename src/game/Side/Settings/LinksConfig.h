#pragma once
#include <string>

namespace platform {
class Resources;
}

namespace game {

// The addresses the game opens, read from the packaged resource "Config/Links" (JSON with the
// members below). A publisher replaces the placeholders there; a missing file or member keeps
// the built-in placeholder and writes one log line.
struct LinksConfig {
    static constexpr const char* ResourcePath = "Config/Links";

    std::string SupportEmail = "mailto:support@example.com";
    std::string VkPage = "https://vk.com/example";
    std::string OkPage = "https://ok.ru/group/example";
    std::string PrivacyPolicy = "https://example.com/privacy";
    std::string StorePage = "https://example.com/store/crossword";

    // Loaded on first use from the run's resources (until there are some, the placeholders
    // answer and the file is tried again next time); Reload reads it again (tests).
    static const LinksConfig& Get(platform::Resources* resources);
    static void Reload(platform::Resources* resources);
    // Parses a JSON text; members that are absent or not strings keep their placeholders.
    static LinksConfig FromJson(const std::string& text);
};

}  // namespace game
