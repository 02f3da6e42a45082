#pragma once
// Opens a link with the system's handler: xdg-open, spawned with an argument vector (never a
// shell) and reaped in the background. Only http://, https:// and mailto: links are opened,
// and none with spaces or control characters; anything else is refused with a log line.
//
// Tests install their own opener (a recorder) with SetOpener so that nothing is launched.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LinkOpener {
public:
    // Gets a link that passed the check; returns whether it was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    // Checks the link, then hands it to the opener. False when refused or when the handler
    // could not be started.
    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);

    // Replace the opener; an empty one restores xdg-open.
    static void SetOpener(Opener opener);

    // Starts `argv` (argv[0] looked up in PATH) without a shell and without waiting; the child
    // is reaped by a background thread. False (with a log line) if it could not be started.
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace platform
