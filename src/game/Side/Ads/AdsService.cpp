#include "game/Side/Ads/AdsService.h"

#include <charconv>
#include <string>

#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Clock.h"
#include "platform/io/PreferenceStore.h"
#include "platform/sdk/IAdsSdk.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

namespace {
AdsService*& Live() {
    static AdsService* live = nullptr;
    return live;
}

platform::Routine RewardRoutine(AdsService* service) {
    co_await platform::WaitForSeconds{AdsService::RewardDelay};
    service->OnRewardPayout();
}
}  // namespace

AdsService::AdsService(const AdsService& other)
    : platform::ComponentT<AdsService>(other), Sdk(other.Sdk), Analytics(other.Analytics) {}

AdsService::~AdsService() {
    // The SDK is not touched here: at the end of a run it may already be gone. Its events die
    // with it or with the engine that drives it, whichever goes first.
    if (Live() == this) Live() = nullptr;
}

AdsService* AdsService::Instance() { return Live(); }

void AdsService::OnCreated() {
    if (Live() && Live() != this) platform::Log("AdsService: a second service was created; the newest one is used");
    Live() = this;
    if (!Sdk) Sdk = platformServices().Ads;
    if (!Analytics) Analytics = platformServices().Analytics;
    if (Sdk) {
        // The initialisation result is ignored: a failed start only means presents show nothing.
        Sdk->Initialize([](bool, const std::string&) {});
        Subscribe();
    } else {
        platform::Log("AdsService: no advertising SDK, adverts are off");
    }
    if (auto* engine = gameObject()->engine()) engine->DontDestroyOnLoad(gameObject());
}

void AdsService::OnDestroyed() {
    Unsubscribe();
    if (Live() == this) Live() = nullptr;
}

void AdsService::Subscribe() {
    if (_subscribed || !Sdk) return;
    // Banner, interstitial and rewarded impressions all arrive on one event of the stand-in.
    _impressionToken = Sdk->OnImpression.Add([this](const platform::AdImpression& data) { SendAdImpression(data); });
    _rewardToken = Sdk->OnRewardEarned.Add([this] { OnRewarded(); });
    _subscribed = true;
}

void AdsService::Unsubscribe() {
    if (!_subscribed || !Sdk) return;
    Sdk->OnImpression.Remove(_impressionToken);
    Sdk->OnRewardEarned.Remove(_rewardToken);
    _subscribed = false;
}

int AdsService::CountEndedLevels() const {
    try {
        if (auto* progress = ServiceLocator::GetService<IUserProgressService>())
            return progress->UserProgress().CountEndedLevels;
    } catch (const ServiceNotRegistered&) {
    }
    return 0;
}

void AdsService::Update(float deltaTime) {
    if (!_isInterReady) {
        _interAdTimer += deltaTime;
        if (_interAdTimer >= InterAdInterval) {
            _interAdTimer = 0;
            _isInterReady = true;
        }
    }
    if (IsAllowBanners()) {
        _bannerLoadTimer += deltaTime;
        if (_bannerLoadTimer >= BannerLoadInterval) {
            RequestBanner();
            _bannerLoadTimer = 0;
        }
    }
}

void AdsService::ShowInterAd() {
    if (CountEndedLevels() > 2 && _isInterReady) {
        if (Sdk) Sdk->PresentInterstitial();
        // The countdown restarts whether or not the SDK had an advert to show.
        _interAdTimer = 0;
        _isInterReady = false;
    }
}

void AdsService::ShowRewardAd(std::function<void()> callback) {
    _rewardCallback = std::move(callback);
    if (Sdk) Sdk->PresentRewarded();
}

bool AdsService::IsAllowBanners() const { return CountEndedLevels() > 0; }

void AdsService::RequestBanner() {
    if (IsAllowBanners() && Sdk) Sdk->ActivateBanner();
}

void AdsService::OnRewarded() {
    // Owned by this object: the payout never runs after the service is gone.
    if (auto* engine = gameObject() ? gameObject()->engine() : nullptr)
        engine->StartRoutine(RewardRoutine(this), gameObject());
}

void AdsService::OnRewardPayout() {
    // Copied first: the callback may start another request, which replaces _rewardCallback.
    if (auto callback = _rewardCallback) callback();
    _interAdTimer = 0;
    _isInterReady = false;
}

void AdsService::SendAdImpression(const platform::AdImpression& data) {
    if (Analytics) Analytics->ReportRevenue(data.Revenue, "USD");
}

void AdsService::OnPause() {
    if (auto* prefs = platformServices().Prefs)
        prefs->SetString(PausedTimeKey, std::to_string(platform::Clock::UnixSeconds()));
}

void AdsService::OnResume() {
    auto* prefs = platformServices().Prefs;
    if (!prefs || !prefs->HasKey(PausedTimeKey)) return;
    const std::string text = prefs->GetString(PausedTimeKey);
    long long pausedAt = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pausedAt);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return;
    const long long elapsed = platform::Clock::UnixSeconds() - pausedAt;
    // A clock set back while paused would make this negative: nothing was spent away then.
    if (elapsed > 0) _interAdTimer += static_cast<float>(elapsed);
    if (_interAdTimer >= InterAdInterval) {
        _interAdTimer = 0;
        _isInterReady = true;
        ShowInterAd();
    }
}

void AdsService::Register() { platform::ComponentRegistry::Register<AdsService>("AdsService"); }

}  // namespace game
