#pragma once
#include "game/Flow/StateMachine/IState.h"
#include "game/Flow/StateMachine/States/ScreenLoadState.h"

namespace game {

// Builds the thematic screen ("Huds/ThematicHud", idle state ThematicState) behind the
// curtain: curtain first, then the scene "Thematic" (unless active), the screen and its
// controllers; an interstitial is asked for once the screen is idle.
class LoadThematicState : public IState {
public:
    static constexpr const char* SceneName = "Thematic";

    LoadThematicState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                      ISceneLoadService* sceneLoadService, IStaticDataService* staticDataService,
                      IAssetManagerService* assetManagerService,
                      IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner);
    void Enter() override { _loading.Enter(); }
    void Exit() override {}

private:
    ScreenLoadState _loading;
};

}  // namespace game
