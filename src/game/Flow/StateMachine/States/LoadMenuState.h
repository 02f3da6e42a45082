#pragma once
#include "game/Flow/StateMachine/IState.h"
#include "game/Flow/StateMachine/States/ScreenLoadState.h"

namespace game {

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
                  IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner);
    void Enter() override { _loading.Enter(); }
    void Exit() override {}

private:
    ScreenLoadState _loading;
};

}  // namespace game
