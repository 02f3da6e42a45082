#pragma once
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class IAdsSdk;
class IAnalyticsSdk;
struct AdImpression;
}  // namespace platform

namespace game {

// The one place the game meets the advertising SDK: decides when an interstitial may show,
// switches the banner on once a level is completed, plays rewarded adverts and reports the
// revenue of every impression to analytics (currency "USD").
//
// One per run, on a persistent object (it marks itself persistent when created); callers find
// it with AdsService::Instance() (the live one, or null). The SDK and analytics are taken from
// its engine's platform services when it is created, unless set before. The completed-level count is read
// from the IUserProgressService in the ServiceLocator at each decision.
class AdsService : public platform::ComponentT<AdsService> {
public:
    static constexpr float InterAdInterval = 180;
    static constexpr float BannerLoadInterval = 13;
    static constexpr double RewardDelay = 0.1;
    static constexpr const char* PausedTimeKey = "pausedTime";

    static void Register();

    AdsService() = default;
    // A copy is a fresh service: timers at their start, no callback, not subscribed.
    AdsService(const AdsService& other);
    AdsService& operator=(const AdsService&) = delete;
    ~AdsService() override;

    // The live service of the run, or null.
    static AdsService* Instance();

    void ShowInterAd();
    // Replaces the callback of any earlier request; invoked once per reward the SDK reports,
    // RewardDelay seconds after it.
    void ShowRewardAd(std::function<void()> callback);
    bool IsAllowBanners() const;
    void RequestBanner();
    void OnRewarded();
    // The reward routine's payout, RewardDelay after OnRewarded: the latest callback, then the
    // interstitial countdown restarts.
    void OnRewardPayout();
    void SendAdImpression(const platform::AdImpression& data);

    void OnCreated() override;
    void Update(float deltaTime) override;
    void OnPause() override;
    void OnResume() override;
    void OnDestroyed() override;

    // Set before creation to use other SDK objects than the engine's platform services.
    platform::IAdsSdk* Sdk = nullptr;
    platform::IAnalyticsSdk* Analytics = nullptr;

    // State, for tests and the tree dump.
    bool IsInterReady() const { return _isInterReady; }
    float InterAdTimer() const { return _interAdTimer; }
    float BannerLoadTimer() const { return _bannerLoadTimer; }

private:
    int CountEndedLevels() const;
    void Subscribe();
    void Unsubscribe();

    std::function<void()> _rewardCallback;
    bool _isInterReady = false;
    float _interAdTimer = 0;
    float _bannerLoadTimer = BannerLoadInterval;
    bool _subscribed = false;
    platform::EventToken _impressionToken = 0;
    platform::EventToken _rewardToken = 0;
};

}  // namespace game
