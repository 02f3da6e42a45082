#pragma once
// How the side features reach the platform objects of the run (platform::Services(), filled by
// the program before the first scene loads, or by a test). Null when not wired; every caller
// copes with that.
#include "platform/core/PlatformServices.h"

namespace game {

inline platform::PreferenceStore* SidePreferences() { return platform::Services().Prefs; }
inline platform::Resources* SideResources() { return platform::Services().Assets; }
inline platform::IAnalyticsSdk* SideAnalytics() { return platform::Services().Analytics; }
inline platform::IAdsSdk* SideAds() { return platform::Services().Ads; }

}  // namespace game
