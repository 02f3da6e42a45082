#pragma once
// The whole game, booted headless in-process on a fresh data folder: the SDL host (offscreen
// drawing), the platform services, the start-up scene, the run-wide side objects. Levels are
// opened as `--play LIST:N` opens them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game/Flow/GameApp.h"
#include "game/Game/GameScreen.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadLevelState.h"
#include "game/Flow/PlayLevelOption.h"
#include "game/Flow/Components.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/host/AppHost.h"
#include "platform/host/AdsStandIn.h"
#include "platform/sdk/FileAnalyticsSdk.h"

namespace game_test {

class GameBoot {
public:
    explicit GameBoot(std::filesystem::path dataDir = {}) {
        static std::atomic<int> counter{0};
        if (dataDir.empty()) {
            _own = std::filesystem::temp_directory_path() /
                   ("game-boot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
            std::filesystem::remove_all(_own);
            std::filesystem::create_directories(_own);
            dataDir = _own;
        }
        dir = dataDir;
        platform::AppHostOptions o;
        o.headless = true;
        o.dataDir = dir;
        host = std::make_unique<platform::AppHost>(o, &engine);
        ok = host->Init();
        if (!ok) return;
        analytics = std::make_unique<platform::FileAnalyticsSdk>(dir);
        ads = std::make_unique<platform::AdsStandIn>(engine);
        // The host put its store and resources there; the SDKs are the test's.
        engine.Services().Analytics = analytics.get();
        engine.Services().Ads = ads.get();
        game::RegisterComponents();
        game::GameApp::Register(engine);
        game::GameApp::Boot(engine);
        for (int i = 0; i < 10 && !Machine(); ++i) Frame();
        if (Machine()) game::CreateRunWideSideObjects(engine);
        ok = Machine() != nullptr;
        // The start-up runs to the main menu (the intro would otherwise replace a level
        // opened before it ends).
        if (ok) Until([this] { return State() == "CategoryState"; }, 1200);
    }
    ~GameBoot() {
        if (host) host->Quit();
        host.reset();
        // The screen's controllers and the persistent objects go before the services they use.
        _engine.reset();
        game::ServiceLocator fresh;
        ads.reset();
        analytics.reset();
        if (!_own.empty()) std::filesystem::remove_all(_own);
    }

    game::GameStateMachine* Machine() { return game::GameApp::StateMachine(engine); }
    std::string State() { return game::GameApp::CurrentStateName(engine); }
    game::IUserProgressService* Progress() { return game::ServiceLocator::GetService<game::IUserProgressService>(); }
    platform::PreferenceStore* Prefs() { return host->Preferences(); }
    void Frame() { host->RunFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until pred holds (at most limit frames); whether it held.
    bool Until(const std::function<bool()>& pred, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    // Opens a level as --play does and waits for the game loop.
    bool Play(const std::string& option) {
        std::string error;
        if (!game::PlayLevelOption::Open(option, error, game::GameApp::StateMachine(engine))) {
            ADD_FAILURE() << error;
            return false;
        }
        return Until([this] { return State() == "GameLoopState"; });
    }
    game::GameScreen* Screen() { return engine.FindObjectOfType<game::GameScreen>(); }
    // Runs automation commands (docs/automation.md) against the game; "" when they all held,
    // else the driver's message.
    std::string Script(const std::string& text) {
        platform::ScriptDriver driver(*host);
        std::ostringstream err;
        return driver.RunText(text, err) == 0 ? std::string() : err.str();
    }
    bool Capture(const std::string& file) {
        std::string error;
        Frame();
        bool done = host->CaptureFrame(file, error);
        if (!done) ADD_FAILURE() << error;
        return done;
    }

private:
    std::unique_ptr<platform::Engine> _engine = std::make_unique<platform::Engine>();

public:
    platform::Engine& engine = *_engine;
    std::filesystem::path dir;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<platform::FileAnalyticsSdk> analytics;
    std::unique_ptr<platform::AdsStandIn> ads;
    bool ok = false;

private:
    std::filesystem::path _own;
};

}  // namespace game_test
