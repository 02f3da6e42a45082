#pragma once
// Shared set-up of the side-feature tests: an engine at the fixed step, a temporary preference
// store, the packaged resources of the source tree (backgrounds, configuration, layout
// fragments), a recording analytics SDK and a scriptable advertising SDK, the services of a
// run in the ServiceLocator, and captured log lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Side/Ads/AdsService.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/Audio/AudioService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "game/Flow/Components.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/Clock.h"
#include "platform/io/LinkOpener.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/host/MediaComponents.h"
#include "platform/sdk/IAdsSdk.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/ui/LayoutResource.h"

namespace side_test {

struct RecordingAnalytics : platform::IAnalyticsSdk {
    struct Revenue {
        double price;
        std::string currency;
    };
    std::vector<std::string> events;
    std::vector<Revenue> revenues;
    void ReportEvent(std::string_view name) override { events.emplace_back(name); }
    void ReportRevenue(double price, std::string_view currency) override {
        revenues.push_back({price, std::string(currency)});
    }
};

// An advertising SDK the test drives: presents are counted, a rewarded advert earns its reward
// only when the test says it was watched to the end.
struct ScriptedAds : platform::IAdsSdk {
    int initialized = 0, interstitials = 0, rewarded = 0, bannerActivations = 0;
    bool bannerActive = false;
    void Initialize(std::function<void(bool, const std::string&)> done) override {
        ++initialized;
        done(true, "");
    }
    void ActivateBanner() override {
        ++bannerActivations;
        bannerActive = true;
        OnImpression(platform::AdImpression{platform::AdFormat::Banner, 0.002, "test"});
    }
    void DeactivateBanner() override { bannerActive = false; }
    bool IsBannerActive() const override { return bannerActive; }
    void PresentInterstitial() override {
        ++interstitials;
        OnImpression(platform::AdImpression{platform::AdFormat::Interstitial, 0.01, "test"});
    }
    void PresentRewarded() override {
        ++rewarded;
        OnImpression(platform::AdImpression{platform::AdFormat::Rewarded, 0.02, "test"});
    }
    void WatchToTheEnd() {
        OnRewardEarned();
        OnAdvertClosed(platform::AdFormat::Rewarded);
    }
    void CloseEarly() { OnAdvertClosed(platform::AdFormat::Rewarded); }
};

// Runs routines on the engine, owned by a persistent object as the bootstrapper's are.
struct EngineRunner : game::ICoroutineRunner {
    platform::Engine& engine;
    explicit EngineRunner(platform::Engine& e) : engine(e) {}
    platform::RoutineHandle StartCoroutine(platform::Routine r) override { return engine.StartRoutine(std::move(r)); }
    void StopCoroutine(platform::RoutineHandle h) override { engine.StopRoutine(h); }
};

class SideTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("side-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        platform::Clock::SetFixed(1766480000);
        links.clear();
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
        resources = std::make_unique<platform::Resources>(
            std::vector<std::filesystem::path>{std::filesystem::path(CROSSWORD_SOURCE_DIR) / "resources"});
        platform::RegisterLayoutType(*resources);
        platform::RegisterMediaResources(*resources);
        platform::RegisterMediaComponents();
        game::RegisterComponents();
        NewEngine();
        StartServices();
    }

    // A fresh engine (as a new run has), its platform services the fixture's.
    void NewEngine() {
        engine = std::make_unique<platform::Engine>();
        engine->Services().Prefs = prefs.get();
        engine->Services().Assets = resources.get();
        engine->Services().Analytics = &analytics;
        engine->Services().Ads = &ads;
        engine->Services().OpenLink = [this](const std::string& url) {
            links.push_back(url);
            return true;
        };
        engine->SetFixedStep(1.0 / 60);
        runner = std::make_unique<EngineRunner>(*engine);
    }

    void TearDown() override {
        engine.reset();  // controllers and objects first: they hold service pointers
        game::ServiceLocator fresh;
        resources.reset();
        prefs.reset();
        platform::SetLogSink({});
        platform::Clock::Reset();
        std::filesystem::remove_all(root);
    }

    // The services of a run, as BootstrapState registers the ones the side features use, from
    // the engine's platform services.
    void StartServices() {
        game::ServiceLocator fresh;
        fresh.RegisterService<game::IUserProgressService>(
            std::make_shared<game::UserProgressService>(prefs.get(), resources.get(), engine->Services().Analytics));
        fresh.RegisterService<game::IAudioService>(std::make_shared<game::AudioService>(prefs.get()));
        progress = game::ServiceLocator::GetService<game::IUserProgressService>();
        audio = game::ServiceLocator::GetService<game::IAudioService>();
    }

    game::AdsService* MakeAdsService() {
        return engine->CreateObject("AdsService")->AddComponent<game::AdsService>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // A layout fragment of the game, created as a root.
    platform::GameObject* Create(const std::string& layout) {
        auto tmpl = resources->Load<platform::GameObject>(layout);
        if (!tmpl) ADD_FAILURE() << "layout " << layout << " did not load";
        return tmpl ? engine->Instantiate(*tmpl) : nullptr;
    }

    // Clicks a button as the dispatcher does: inside one event, so deferred destruction holds.
    static void Click(platform::GameObject* o);

    bool Logged(std::string_view part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::filesystem::path root;
    std::vector<std::string> log;
    std::vector<std::string> links;
    RecordingAnalytics analytics;
    ScriptedAds ads;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Resources> resources;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<EngineRunner> runner;
    game::IUserProgressService* progress = nullptr;
    game::IAudioService* audio = nullptr;
};

}  // namespace side_test

#include "platform/ui/Button.h"

inline void side_test::SideTest::Click(platform::GameObject* o) {
    ASSERT_NE(o, nullptr);
    auto* b = o->GetComponent<platform::Button>();
    ASSERT_NE(b, nullptr) << o->Path();
    o->engine()->Dispatch([&] { b->Click(); });
}
