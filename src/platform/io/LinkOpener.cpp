#include "platform/io/LinkOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "mailto:")) rest = 7;
    else return false;
    if (url.size() == rest) return false;  // a scheme with nothing after it
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // spaces and control characters
    return true;
}

bool LinkOpener::Open(std::string_view url, const Opener& opener) {
    if (!IsAllowed(url)) {
        Log("LinkOpener: refused link " + std::string(url.substr(0, 200)));
        return false;
    }
    std::string link(url);
    if (opener) return opener(link);
    return Spawn({"xdg-open", link});
}

bool LinkOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    // No programs to start in a browser: the web build opens links with an opener of its own.
    Log("LinkOpener: cannot start " + argv[0] + " in a browser");
    return false;
#else
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The handler starts with default signal handling and no blocked signals, whatever the
    // game (or SDL) has set for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log("LinkOpener: cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // The handler may run for as long as the browser does; wait for it off the main thread so
    // that it does not stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace platform
