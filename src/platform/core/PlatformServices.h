#pragma once
// The platform services of this process, as the game reaches them (the equivalent of an
// engine's static preference, resource, SDK and link entry points). The program's main()
// fills it before the first scene loads; tests fill it with their own instances. Non-owning:
// whoever sets a pointer keeps the object alive for as long as it is set.
namespace platform {

class PreferenceStore;
class Resources;
class IAnalyticsSdk;
class IAdsSdk;
class Engine;

struct PlatformServices {
    PreferenceStore* Prefs = nullptr;
    Resources* Assets = nullptr;
    IAnalyticsSdk* Analytics = nullptr;
    IAdsSdk* Ads = nullptr;
};

// The one instance of the process.
inline PlatformServices& Services() {
    static PlatformServices services;
    return services;
}

}  // namespace platform
