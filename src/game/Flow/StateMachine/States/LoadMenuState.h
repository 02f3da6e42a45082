#pragma once
#include <memory>
#include <string>

#include "game/Flow/StateMachine/IState.h"
#include "platform/core/Object.h"
#include "game/Flow/ScreenLoading.h"
#include "platform/core/Routine.h"

namespace game {

class GameStateMachine;
class LoadingCurtain;
class ISceneLoadService;
class IStaticDataService;
class IAssetManagerService;
class IUserProgressService;
class ICoroutineRunner;
class IntroScreen;

// Builds the main menu ("Huds/MenuHud", idle state CategoryState). It asks for an interstitial,
// loads the scene "Menu" unless it is the active one, creates the menu hidden with its
// controllers, then covers the change with the curtain: after the intro it first waits until
// the logo is fully shown, and the intro layout goes while the curtain is opaque.
class LoadMenuState : public IState {
public:
    static constexpr const char* SceneName = "Menu";

    LoadMenuState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                  ISceneLoadService* sceneLoadService, IStaticDataService* staticDataService,
                  IAssetManagerService* assetManagerService,
                  IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner)
        : _stateMachine(stateMachine),
          _loadingCurtain(loadingCurtain),
          _sceneLoadService(sceneLoadService),
          _staticDataService(staticDataService),
          _assetManagerService(assetManagerService),
          _userProgressService(userProgressService),
          _coroutineRunner(coroutineRunner) {}
    void Enter() override;
    void Exit() override {}

private:
    void LoadMenu();
    void OnSceneLoaded();
    void OnCurtainShow();
    void OnCurtainHide();
    void ShowCurtain();
    platform::Routine Splash();

    platform::GameObject* _menuHud = nullptr;
    // The menu built by this entry and by the one before (a rebuild in the same scene
    // replaces the earlier menu once the curtain covers the change).
    ScreenSlot _menu;
    ScreenSlot _previousMenu;
    IntroScreen* _introScreen = nullptr;
    std::weak_ptr<void> _introLife;

    GameStateMachine* _stateMachine;
    LoadingCurtain* _loadingCurtain;
    ISceneLoadService* _sceneLoadService;
    IStaticDataService* _staticDataService;
    IAssetManagerService* _assetManagerService;
    IUserProgressService* _userProgressService;
    ICoroutineRunner* _coroutineRunner;
};

}  // namespace game
