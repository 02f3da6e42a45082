#pragma once
// The folder that holds what the game writes: the preference store, the debug log, the
// analytics file, captured previews.
//
// $XDG_DATA_HOME/crossword when XDG_DATA_HOME is set to an absolute path, otherwise
// ~/.local/share/crossword; --data-dir DIR replaces it. The folder is created when missing.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DataDirectory {
public:
    // The default location, not created.
    static std::filesystem::path Default();
    // The override if given, else Default(); created (with parents) when missing. Throws
    // std::runtime_error with a readable message when it cannot be created or is not a folder.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideDir = std::nullopt);
};

}  // namespace platform
