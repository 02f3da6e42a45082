#pragma once
// The one way a menu screen is loaded. LoadMenuState, LoadThematicState and LoadCategoryState
// are named uses of it that differ only in their Plan: the scene, the screen's layout and root
// view, its own controller and where that comes among the top-bar controllers, the idle state
// entered at the end, whether the curtain covers the switch before or after the screen is
// built, and when an interstitial is asked for.
#include <functional>
#include <memory>
#include <utility>

#include "game/Flow/ScreenLoading.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Engine;
}

namespace game {

class GameStateMachine;
class LoadingCurtain;
class ISceneLoadService;
class IStaticDataService;
class IAssetManagerService;
class IUserProgressService;
class ICoroutineRunner;
class IntroScreen;

class ScreenLoadState {
public:
    // When the curtain covers the switch to the new screen.
    enum class Curtain {
        // The scene loads and the screen is built hidden while the old screen still shows; then
        // the curtain covers the swap. Right after the intro it first waits until the logo is
        // fully shown, and the intro layout goes while the curtain is opaque.
        AfterBuild,
        // The curtain covers the old screen first; the scene and the screen are built behind it.
        First,
    };
    // When the ads service is asked for an interstitial advert.
    enum class Interstitial {
        OnLoad,  // as loading starts, before the scene check
        OnIdle,  // once the idle state has been entered
    };

    // Where the screen's own controller comes among the top-bar controllers (the hint counter,
    // effects and hints screen, settings, background chooser), which every menu screen carries.
    enum class ScreenController {
        First,              // before the top bar
        BeforeBackgrounds,  // after settings, before the background chooser
    };

    struct Plan {
        const char* scene;
        Curtain curtain;
        Interstitial interstitial;
        void (GameStateMachine::*enterIdle)();
        // Creates the screen (active or hidden), keeps it in the slot and constructs its
        // controllers; false (logged) when the layout or its view is missing.
        std::function<bool(const ScreenLoadState&, platform::Engine*, bool active, ScreenSlot&)> build;
    };

    // The plan of a screen whose root view is View, created from the layout at layout, with the
    // top-bar controllers and, at its place among them, the screen's own controller, which
    // screenController(view, engine) constructs and hands to the scene.
    template <class View>
    static Plan MakePlan(const char* scene, const char* layout, Curtain curtain, Interstitial interstitial,
                         void (GameStateMachine::*enterIdle)(), ScreenController at,
                         std::function<void(View&, platform::Engine&)> screenController) {
        auto build = [layout, at, screenController = std::move(screenController)](
                         const ScreenLoadState& state, platform::Engine* engine, bool active, ScreenSlot& slot) {
            if (!engine) return false;
            View* view = ScreenLoading::CreateScreen<View>(*engine, state._assetManagerService, layout, active);
            if (!view) return false;
            slot.Keep(view);
            if (at == ScreenController::First) screenController(*view, *engine);
            ScreenLoading::CreateHintsControllers(*engine, view->hintsPanelView, view->HintsView, view->FXView,
                                                  view->SoundController, state._userProgressService,
                                                  state._coroutineRunner);
            ScreenLoading::CreateSettingsController(*engine, view->SettingsView);
            if (at == ScreenController::BeforeBackgrounds) screenController(*view, *engine);
            ScreenLoading::CreateBackgroundsController(*engine, view->BackgroundsPanelView,
                                                       state._userProgressService);
            return true;
        };
        return {scene, curtain, interstitial, enterIdle, std::move(build)};
    }

    ScreenLoadState(Plan plan, GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                    ISceneLoadService* sceneLoadService, IAssetManagerService* assetManagerService,
                    IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner)
        : _plan(std::move(plan)),
          _stateMachine(stateMachine),
          _loadingCurtain(loadingCurtain),
          _sceneLoadService(sceneLoadService),
          _assetManagerService(assetManagerService),
          _userProgressService(userProgressService),
          _coroutineRunner(coroutineRunner) {}

    // Starts loading; the steps after it run as the scene load, the curtain and the logo finish.
    void Enter();

private:
    void LoadMenu();
    void OnSceneLoaded();
    void ShowCurtain();
    platform::Routine Splash();
    void OnCurtainShow();
    void OnCurtainHide();

    Plan _plan;
    // The screen's created layout object, once shown.
    platform::GameObject* _menuHud = nullptr;
    // The screen built by this entry and by the one before (a rebuild in the same scene replaces
    // the earlier screen, under the opaque curtain).
    ScreenSlot _screen;
    ScreenSlot _previousScreen;
    // The intro layout, while it is still there (only right after the intro).
    IntroScreen* _introScreen = nullptr;
    std::weak_ptr<void> _introLife;

    GameStateMachine* _stateMachine;
    LoadingCurtain* _loadingCurtain;
    ISceneLoadService* _sceneLoadService;
    IAssetManagerService* _assetManagerService;
    IUserProgressService* _userProgressService;
    ICoroutineRunner* _coroutineRunner;
};

}  // namespace game
