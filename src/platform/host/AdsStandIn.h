#pragma once
// The advertising SDK stand-in that shows its adverts: a simulated advert drawn with widgets
// over everything else (DrawLayer 1000), in Russian.
//
// - Interstitial: full screen; its close button counts down ("Закрыть через 3") and closes it
//   once the count reached 0.
// - Rewarded: full screen with a countdown ("Награда через 5 с"); when it reaches 0 the reward
//   is earned (OnRewardEarned) and the button closes it. Closing before that earns nothing.
// - Banner: a strip along the bottom of the canvas (DrawLayer 900) while active; each
//   activation shows a fresh banner.
// Every shown advert raises OnImpression with a revenue figure between 0.002 and 0.01 USD.
// Countdowns run on game time, so they stop while the app is paused.
//
// A present while a full-screen advert is showing shows nothing; so does every present while
// `loaded` is false (the SDK "has no advert").
//
// The overlay objects are made on first use as persistent roots of the engine given here; the
// stand-in must not outlive that engine's objects (destroy it first, or let the engine go
// first: either order is safe).
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/sdk/IAdsSdk.h"

namespace platform {

class TextLabel;
class Button;
class OpacityGroup;
class Shape;

class AdsStandIn : public IAdsSdk {
public:
    explicit AdsStandIn(Engine& engine);
    ~AdsStandIn() override;
    AdsStandIn(const AdsStandIn&) = delete;
    AdsStandIn& operator=(const AdsStandIn&) = delete;

    // The stand-in whose advert is on the screen of engine (for the automation host), or null:
    // the overlay it shows is a root object of that engine.
    static AdsStandIn* ShowingIn(const Engine& engine);

    void Initialize(std::function<void(bool success, const std::string& error)> onInitialized) override;
    void ActivateBanner() override;
    void DeactivateBanner() override;
    bool IsBannerActive() const override { return _bannerActive; }
    void PresentInterstitial() override;
    void PresentRewarded() override;

    // Settings.
    double interstitialCloseDelay = 3;  // seconds before an interstitial can be closed
    double rewardedDuration = 5;        // seconds a rewarded advert must be watched
    bool loaded = true;                 // false: presents show nothing
    // Distance of the banner strip from the canvas bottom, and its height (canvas units).
    float bannerHeight = 100;

    // The advert on screen.
    bool IsShowing() const { return _showing; }
    AdFormat ShowingFormat() const { return _format; }
    double SecondsLeft() const { return _left; }
    bool RewardEarned() const { return _rewardEarned; }
    // Finishes the advert as watched to the end (a rewarded one earns its reward), then closes.
    void CompleteCurrent();
    // Closes the advert now; a rewarded one not yet watched to the end earns nothing.
    void CloseCurrent();
    // What the overlay's close button does: closes once the countdown allows it.
    void PressClose();

    // Impressions raised so far (by format), for diagnosis.
    int ImpressionCount() const { return _impressions; }

    // For the overlay's frame component.
    void Tick(float dt);
    void OverlayDestroyed();

private:
    void EnsureOverlay();
    void Show(AdFormat format);
    void Hide();
    void Refresh();
    double NextRevenue(AdFormat format);
    void Impression(AdFormat format);
    void FillCreative(int index, bool banner);

    Engine& _engine;
    GameObject* _overlay = nullptr;   // full-screen advert root
    GameObject* _banner = nullptr;    // banner strip root
    TextLabel* _countdown = nullptr;  // top label: "Реклама · Награда через 5 с"
    TextLabel* _closeLabel = nullptr; // close button text
    Button* _closeButton = nullptr;
    Shape* _closeShape = nullptr;
    Shape* _progress = nullptr;       // bar of watched time
    GameObject* _closeIcon = nullptr;
    GameObject* _progressBar = nullptr;
    TextLabel* _title = nullptr;
    TextLabel* _tagline = nullptr;
    Shape* _hero = nullptr;
    TextLabel* _heroLetter = nullptr;
    TextLabel* _bannerTitle = nullptr;
    TextLabel* _bannerTagline = nullptr;
    Shape* _bannerIcon = nullptr;
    TextLabel* _bannerLetter = nullptr;
    bool _closeIconMissing = false;
    bool _showing = false;
    AdFormat _format = AdFormat::Interstitial;
    double _left = 0;
    double _total = 0;
    bool _rewardEarned = false;
    bool _bannerActive = false;
    int _lastShownSecond = -1;
    int _creative = 0;
    int _impressions = 0;
    std::uint64_t _rng = 0x9e3779b97f4a7c15ull;
};

}  // namespace platform
