/*
 * Turns a missing platform service into an immediate stop instead of a null dereference later:
 * each accessor tests its pointer and either returns a reference or calls the failure function,
 * which does not return.
 */
#include "platform/core/PlatformServices.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/core/Log.h"

namespace platform {

void MissingPlatformService(const char* member, const char* what) {
    const std::string message = std::string("platform services: no ") + what + " (" + member +
                                ") in this engine's services. Set engine.Services()." + member +
                                " before the first scene loads: AppHost::Init does it for a host "
                                "it runs, a test sets it for its own engine.";
    // Both outputs come before the abort; std::endl flushes, which std::abort does not promise to
    // do.
    Log(message);
    std::cerr << message << std::endl;
    std::abort();
}

PreferenceStore& PlatformServices::RequirePrefs() const {
    if (!Prefs) MissingPlatformService("Prefs", "preference store");
    return *Prefs;
}

Resources& PlatformServices::RequireAssets() const {
    if (!Assets) MissingPlatformService("Assets", "packaged resources");
    return *Assets;
}

}  // namespace platform
