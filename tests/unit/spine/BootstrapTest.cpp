#include <any>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "SpineFixture.h"
#include "game/Side/Backgrounds/BackgroundScreen.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Flow/GameBootstrapper.h"
#include "game/Flow/GameLoader.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/Audio/IAudioService.h"
#include "game/Data/StaticData/BackgroundData.h"
#include "game/Infrastructure/Services/Background/IBackgroundService.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/BootstrapState.h"
#include "game/Flow/StateMachine/States/CategoryState.h"
#include "game/Flow/StateMachine/States/EndGameState.h"
#include "game/Flow/StateMachine/States/GameLoopState.h"
#include "game/Flow/StateMachine/States/LoadCategoryState.h"
#include "game/Flow/StateMachine/States/LoadIntroState.h"
#include "game/Flow/StateMachine/States/LoadLevelState.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/Flow/StateMachine/States/LoadThematicState.h"
#include "game/Flow/StateMachine/States/MenuState.h"
#include "game/Flow/StateMachine/States/ThematicState.h"
#include "game/Flow/LoadingCurtain.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

using namespace game;

namespace {

// The templates a packaged start-up scene would carry.
struct Templates {
    std::unique_ptr<platform::GameObject> curtain =
        std::make_unique<platform::GameObject>("Curtain");
    std::unique_ptr<platform::GameObject> background =
        std::make_unique<platform::GameObject>("BackgroundScreen");
    std::unique_ptr<platform::GameObject> bootstrapper =
        std::make_unique<platform::GameObject>("Bootstrapper");
    std::unique_ptr<platform::GameObject> loader =
        std::make_unique<platform::GameObject>("GameLoader");

    Templates() {
        curtain->AddComponent<LoadingCurtain>();
        auto* screen = background->AddComponent<BackgroundScreen>();
        screen->Background = background->CreateChild("Background")->AddComponent<platform::Image>();
        auto* boot = bootstrapper->AddComponent<GameBootstrapper>();
        boot->CurtainTemplate = curtain.get();
        boot->BackgroundScreen = background.get();
        loader->AddComponent<GameLoader>()->Bootstrapper = bootstrapper.get();
    }
};

class BootstrapTest : public spine_test::SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        engine = std::make_unique<platform::Engine>();
        engine->Services().Prefs = prefs.get();
        engine->Services().Assets = resources.get();
        engine->Services().Analytics = &analytics;
        engine->SetFixedStep(1.0 / 60);
        engine->RegisterScene("Menu", [this](platform::Engine& e) {
            ++menuBuilds;
            e.CreateObject("MenuRoot");
        });
    }
    void TearDown() override {
        engine.reset();
        SpineTest::TearDown();
    }

    GameBootstrapper* Boot() {
        engine->Instantiate(*templates.loader);
        return engine->FindObjectOfType<GameBootstrapper>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }

    Templates templates;
    std::unique_ptr<platform::Engine> engine;
    int menuBuilds = 0;
};

// The machine on its own, driven by the test: no start-up transitions run behind its back.
struct EngineRunner : ICoroutineRunner {
    platform::Engine* engine;
    std::vector<platform::RoutineHandle> started;
    explicit EngineRunner(platform::Engine* e) : engine(e) {}
    ~EngineRunner() override {
        for (auto h : started) engine->StopRoutine(h);
    }
    platform::RoutineHandle StartCoroutine(platform::Routine routine) override {
        started.push_back(engine->StartRoutine(std::move(routine)));
        return started.back();
    }
    void StopCoroutine(platform::RoutineHandle handle) override { engine->StopRoutine(handle); }
};

class MachineTest : public BootstrapTest {
protected:
    void SetUp() override {
        BootstrapTest::SetUp();
        curtain = engine->Instantiate(*templates.curtain)->GetComponent<LoadingCurtain>();
        platform::GameObject* screen = engine->CreateObject("Background");
        engine->DontDestroyOnLoad(screen);
        image = screen->AddComponent<platform::Image>();
        runner = std::make_unique<EngineRunner>(engine.get());
        machine = std::make_unique<GameStateMachine>(*engine, runner.get(), curtain, image);
        progress = ServiceLocator::GetService<IUserProgressService>();
    }
    void TearDown() override {
        runner.reset();  // routines first: they may point at the states
        machine.reset();
        BootstrapTest::TearDown();
    }
    LoadingCurtain* curtain = nullptr;
    platform::Image* image = nullptr;
    std::unique_ptr<EngineRunner> runner;
    std::unique_ptr<GameStateMachine> machine;
    IUserProgressService* progress = nullptr;
};

std::shared_ptr<LevelProgressData> Record(IUserProgressService* service, const char* name) {
    auto level = std::make_shared<LevelData>(name);
    level->CategoryName = "Classic";
    return std::make_shared<LevelProgressData>(level, service);
}

struct StrayState : IState {
    void Enter() override {}
    void Exit() override {}
};

}  // namespace

TEST_F(BootstrapTest, StartUpRegistersServicesInOrderBuildsTheTableAndReachesTheIntro) {
    WriteBackground("Default", 1);
    WriteBackground("Sea", 6);
    GameBootstrapper* boot = Boot();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(engine->TargetFrameRate(), 60);
    EXPECT_TRUE(Logged("1766480000"));  // the start-up time, Unix seconds

    const std::vector<std::type_index> services{
        typeid(IUserProgressService), typeid(IAssetManagerService), typeid(IStaticDataService),
        typeid(ISceneLoadService),    typeid(IBackgroundService),   typeid(IAudioService)};
    EXPECT_EQ(ServiceLocator::RegistrationOrder(), services);

    GameStateMachine* machine = boot->StateMachine();
    ASSERT_NE(machine, nullptr);
    const std::vector<std::type_index> states{
        typeid(BootstrapState),    typeid(LoadIntroState),    typeid(LoadMenuState),
        typeid(MenuState),         typeid(LoadThematicState), typeid(ThematicState),
        typeid(LoadCategoryState), typeid(CategoryState),     typeid(LoadLevelState),
        typeid(GameLoopState),     typeid(EndGameState)};
    EXPECT_EQ(machine->StateTypes(), states);
    EXPECT_TRUE(machine->IsCurrent<BootstrapState>());

    // The background service took the record's current (the default) from the catalogue and
    // painted it on the background screen's image.
    auto* progress = ServiceLocator::GetService<IUserProgressService>();
    ASSERT_TRUE(progress->UserProgress().CurrentBackground);
    EXPECT_EQ(progress->UserProgress().CurrentBackground->Id, 1);
    ASSERT_NE(boot->MainBackground(), nullptr);
    EXPECT_EQ(boot->MainBackground()->gameObject()->name(), "Background");

    Frames(1);  // the scene load completes on the next frame
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
    EXPECT_NE(engine->Find("MenuRoot"), nullptr);
    EXPECT_EQ(engine->Find("GameLoader"), nullptr);  // the start-up scene is gone
    // BootstrapState has gone on to the intro (whose own work is not this test's).
    EXPECT_FALSE(machine->IsCurrent<BootstrapState>());
    // Persistent: the bootstrapper, the curtain and the background screen.
    EXPECT_EQ(engine->FindObjectOfType<GameBootstrapper>(), boot);
    EXPECT_TRUE(boot->gameObject()->IsPersistent());
    EXPECT_TRUE(boot->Curtain()->gameObject()->IsLive());
    EXPECT_TRUE(boot->Curtain()->gameObject()->IsPersistent());
    EXPECT_TRUE(boot->MainBackground()->gameObject()->IsLive());
}

TEST_F(BootstrapTest, SecondEntryObjectMakesNoSecondBootstrapperOrMachine) {
    GameBootstrapper* boot = Boot();
    GameStateMachine* machine = boot->StateMachine();
    auto* progress = ServiceLocator::GetService<IUserProgressService>();
    Frames(2);
    engine->Instantiate(*templates.loader);
    Frames(1);
    EXPECT_EQ(engine->FindObjectsOfType<GameBootstrapper>().size(), 1u);
    EXPECT_EQ(boot->StateMachine(), machine);
    EXPECT_EQ(ServiceLocator::GetService<IUserProgressService>(), progress);  // not re-registered
}

TEST_F(BootstrapTest, BackKeyQuitsWhateverTheCurrentState) {
    GameBootstrapper* boot = Boot();
    Frames(1);
    auto* progress = ServiceLocator::GetService<IUserProgressService>();
    boot->StateMachine()->Enter<GameLoopState>(Record(progress, "1"));
    Frames(3);
    EXPECT_FALSE(engine->QuitRequested());
    engine->Input().keysDown.push_back({platform::Key::Escape});
    Frames(1);
    EXPECT_FALSE(engine->QuitRequested());  // pressed, not yet released
    engine->Input().keysUp.push_back({platform::Key::Escape});
    Frames(1);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(MachineTest, TransitionsExitTheCurrentStateBeforeEnteringTheNext) {
    EXPECT_EQ(machine->CurrentState(), nullptr);  // nothing until the first transition

    // Next level: the game loop's timer stops before the level loader is current.
    auto first = Record(progress, "1");
    machine->Enter<GameLoopState>(first);
    Frames(90);  // 1.5 s: one second at entry, one after a second
    EXPECT_EQ(first->DecisionTime->Seconds, 2);
    machine->Enter<LoadLevelState>(std::make_shared<LevelData>("2"));
    EXPECT_TRUE(machine->IsCurrent<LoadLevelState>());
    Frames(180);
    EXPECT_EQ(first->DecisionTime->Seconds, 2);

    // Entering the current state again exits it first: one timer, not two (each entry counts
    // its second at once, then one timer adds one after a second; two would add two).
    auto second = Record(progress, "2");
    machine->Enter<GameLoopState>(second);
    machine->Enter<GameLoopState>(second);
    Frames(90);
    EXPECT_EQ(second->DecisionTime->Seconds, 3);

    // EndGameState, whatever its payload, ends with LoadMenuState current.
    for (std::any payload :
         {std::any(), std::any(7), std::any(std::string("Classic")), std::any(first)}) {
        machine->Enter<EndGameState>(payload);
        EXPECT_TRUE(machine->IsCurrent<LoadMenuState>());
    }

    // A type missing from the table throws and changes nothing.
    EXPECT_THROW(machine->Enter<StrayState>(), std::out_of_range);
    EXPECT_TRUE(machine->IsCurrent<LoadMenuState>());

    // The game loop takes a payload of another type as absent: nothing to count.
    machine->Enter<GameLoopState>(std::string("not a record"));
    Frames(120);
    EXPECT_TRUE(machine->IsCurrent<GameLoopState>());
    EXPECT_EQ(machine->GetState<GameLoopState>()->LevelProgress(), nullptr);
}

TEST_F(MachineTest, LevelTimerCountsOneSecondAtEntryThenOnePerSecond) {
    auto record = Record(progress, "1");
    record->DecisionTime->Seconds = 59;
    record->DecisionTime->Minutes = 59;
    machine->Enter<GameLoopState>(record);
    EXPECT_EQ(record->DecisionTime->Minutes, 0);  // the first second at once, with the carry
    EXPECT_EQ(record->DecisionTime->Hours, 1);
    Frames(150);  // 2.5 s
    machine->Enter<MenuState>();
    Frames(120);
    EXPECT_EQ(*record->DecisionTime, CustomTime(2, 0, 1, 0));  // 3 seconds in all
}

TEST_F(MachineTest, SceneLoadServiceReloadsTheActiveSceneAndCompletionIsOptional) {
    auto* scenes = ServiceLocator::GetService<ISceneLoadService>();
    scenes->LoadScene("Menu");  // no completion
    Frames(1);
    ASSERT_EQ(engine->ActiveSceneName(), "Menu");
    ASSERT_EQ(menuBuilds, 1);
    int calls = 0;
    scenes->LoadScene("Menu", [&] { ++calls; });
    EXPECT_EQ(calls, 0);  // never inside the call
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(menuBuilds, 2);  // a fresh copy of the active scene
    EXPECT_EQ(engine->Find("MenuRoot")->name(), "MenuRoot");
    EXPECT_TRUE(curtain->gameObject()->IsLive());  // persistent objects survive
}
