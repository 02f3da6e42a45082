#pragma once
#include <any>
#include <string>

#include "game/Flow/StateMachine/IPayloadState.h"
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

// Builds the levels screen of one collection or theme ("Huds/CategoryHud", idle state
// MenuState; payload: the collection key, a std::string; any other payload counts as none)
// behind the curtain. It lists the library's current list, which the caller has loaded.
class LoadCategoryState : public IPayloadState {
public:
    static constexpr const char* SceneName = "Category";

    LoadCategoryState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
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
    void Enter(std::any payload) override;
    void Exit() override {}

    const std::string& CategoryName() const { return _categoryName; }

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
    std::string _categoryName;
};

}  // namespace game
