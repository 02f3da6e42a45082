#pragma once
// Opens a link with the system's handler: xdg-open, spawned with an argument vector (never a
// shell) and reaped in the background. Only http://, https:// and mailto: links are opened,
// and none with spaces or control characters; anything else is refused with a log line.
//
// A host that opens links its own way (the browser game: a new tab) puts its opener into the
// engine's platform services (PlatformServices::OpenLink) and callers pass it on; tests pass a
// recorder so that nothing is launched.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LinkOpener {
public:
    // Gets a link that passed the check; returns whether it was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    // Checks the link, then hands it to the opener (empty: xdg-open). False when refused or
    // when the handler could not be started.
    static bool Open(std::string_view url, const Opener& opener = {});
    static bool IsAllowed(std::string_view url);

    // Starts `argv` (argv[0] looked up in PATH) without a shell and without waiting; the child
    // is reaped by a background thread. False (with a log line) if it could not be started.
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace platform
