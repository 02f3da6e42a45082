#pragma once
// The file sink of platform::Log: one line per message, appended to <data dir>/debug.log and
// flushed at once, and also to stderr when verbose. Line breaks inside a message are written
// as "\n" so that every message stays one line.
#include <filesystem>
#include <string>

namespace platform {

class DebugLog {
public:
    static constexpr const char* FileName = "debug.log";

    // Installs the sink. If the file cannot be opened the sink writes to stderr only (and says
    // so once); returns whether the file is open.
    static bool Install(const std::filesystem::path& dataDir, bool verbose);
    // Restores the default sink (stderr) and closes the file.
    static void Uninstall();
    static void SetVerbose(bool verbose);
    // The file in use, empty when none.
    static std::filesystem::path FilePath();
    // " (see FILE)" for a message that more is in the log file, or "" when no file is written.
    static std::string SeeLog();
};

}  // namespace platform
