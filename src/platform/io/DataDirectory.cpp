#include "platform/io/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

fs::path DataDirectory::Default() {
    // XDG: a value that is empty or relative is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "crossword";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "crossword";
}

fs::path DataDirectory::Resolve(const std::optional<fs::path>& overrideDir) {
    fs::path dir = overrideDir && !overrideDir->empty() ? *overrideDir : Default();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) throw std::runtime_error("cannot create the data folder " + dir.string() + ": " + ec.message());
    if (!fs::is_directory(dir, ec)) throw std::runtime_error("the data folder " + dir.string() + " is not a folder");
    return dir;
}

}  // namespace platform
