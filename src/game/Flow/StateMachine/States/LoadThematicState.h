#pragma once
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

// Builds the thematic screen ("Huds/ThematicHud", idle state ThematicState) behind the
// curtain: curtain first, then the scene "Thematic" (unless active), the screen and its
// controllers; an interstitial is asked for once the screen is idle.
class LoadThematicState : public IState {
public:
    static constexpr const char* SceneName = "Thematic";

    LoadThematicState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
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

    GameStateMachine* _stateMachine;
    LoadingCurtain* _loadingCurtain;
    ISceneLoadService* _sceneLoadService;
    IStaticDataService* _staticDataService;
    IAssetManagerService* _assetManagerService;
    IUserProgressService* _userProgressService;
    ICoroutineRunner* _coroutineRunner;
    // The screen built last (a rebuild in the same scene replaces it).
    ScreenSlot _screen;
};

}  // namespace game
