#pragma once
#include <any>
#include <string>

#include "game/Flow/StateMachine/IPayloadState.h"
#include "game/Flow/StateMachine/States/ScreenLoadState.h"

namespace game {

// Builds the levels screen of one collection or theme ("Huds/CategoryHud", idle state
// MenuState; payload: the collection key, a std::string; any other payload counts as none)
// behind the curtain. It lists the library's current list, which the caller has loaded.
class LoadCategoryState : public IPayloadState {
public:
    static constexpr const char* SceneName = "Category";

    LoadCategoryState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                      ISceneLoadService* sceneLoadService, IStaticDataService* staticDataService,
                      IAssetManagerService* assetManagerService,
                      IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner);
    void Enter(std::any payload) override;
    void Exit() override {}

    const std::string& CategoryName() const { return _categoryName; }

private:
    std::string _categoryName;
    ScreenLoadState _loading;
};

}  // namespace game
