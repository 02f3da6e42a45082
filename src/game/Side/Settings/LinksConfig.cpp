#include "game/Side/Settings/LinksConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace game {

namespace {
std::optional<LinksConfig>& Cached() {
    static std::optional<LinksConfig> cached;
    return cached;
}

void Take(const nlohmann::json& j, const char* member, std::string& field) {
    auto it = j.find(member);
    if (it != j.end() && it->is_string() && !it->get<std::string>().empty()) field = it->get<std::string>();
    else platform::Log(std::string("links: no ") + member + " in " + LinksConfig::ResourcePath + ", keeping " + field);
}
}  // namespace

LinksConfig LinksConfig::FromJson(const std::string& text) {
    LinksConfig config;
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log(std::string("links: ") + ResourcePath + " is not a JSON object, using placeholders");
        return config;
    }
    Take(j, "SupportEmail", config.SupportEmail);
    Take(j, "VkPage", config.VkPage);
    Take(j, "OkPage", config.OkPage);
    Take(j, "PrivacyPolicy", config.PrivacyPolicy);
    Take(j, "StorePage", config.StorePage);
    return config;
}

const LinksConfig& LinksConfig::Get(platform::Resources* resources) {
    if (!Cached()) Reload(resources);
    static const LinksConfig placeholders;
    return Cached() ? *Cached() : placeholders;
}

void LinksConfig::Reload(platform::Resources* resources) {
    Cached().reset();
    if (!resources) return;  // not wired yet: placeholders now, the file once it is
    auto text = resources->Load<platform::TextResource>(ResourcePath);
    if (text) {
        Cached() = FromJson(*text);
    } else {
        platform::Log(std::string("links: no ") + ResourcePath + ", using placeholders");
        Cached() = LinksConfig{};
    }
}

}  // namespace game
