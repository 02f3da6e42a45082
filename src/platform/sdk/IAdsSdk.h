#pragma once
// The advertising mediation SDK as the game sees it. An implementation raises its events on
// the main thread (from its frame work or from a call), never from another thread.
//
// Contract: present shows an advert if one is loaded and otherwise nothing (no error reaches
// the caller); OnRewardEarned is raised only for a rewarded advert watched to the end, before
// its OnAdvertClosed; every shown advert (banner included) raises OnImpression with its revenue.
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdImpression {
    AdFormat Format = AdFormat::Banner;
    double Revenue = 0;  // USD, for this one impression
    std::string Network; // free text for diagnosis
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    // Starts the SDK; onInitialized(success, error) is called once, possibly inside the call.
    virtual void Initialize(std::function<void(bool success, const std::string& error)> onInitialized) = 0;

    // The banner strip: shown while active.
    virtual void ActivateBanner() = 0;
    virtual void DeactivateBanner() = 0;
    virtual bool IsBannerActive() const = 0;

    virtual void PresentInterstitial() = 0;
    virtual void PresentRewarded() = 0;

    Event<> OnRewardEarned;
    Event<AdFormat> OnAdvertClosed;          // an interstitial or rewarded advert went away
    Event<const AdImpression&> OnImpression;
};

}  // namespace platform
