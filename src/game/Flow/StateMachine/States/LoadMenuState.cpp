#include "game/Flow/StateMachine/States/LoadMenuState.h"

#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/CategoryState.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Main/MainMenu/MainMenuController.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "platform/core/Engine.h"

namespace game {

LoadMenuState::LoadMenuState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                             ISceneLoadService* sceneLoadService, IStaticDataService* staticDataService,
                             IAssetManagerService* assetManagerService, IUserProgressService* userProgressService,
                             ICoroutineRunner* coroutineRunner)
    : _loading(ScreenLoadState::MakePlan<MainMenuView>(
                   SceneName, ResourcesPath::MenuHud, ScreenLoadState::Curtain::AfterBuild,
                   ScreenLoadState::Interstitial::OnLoad, &GameStateMachine::Enter<CategoryState>,
                   ScreenLoadState::ScreenController::BeforeBackgrounds,
                   [=](MainMenuView& view, platform::Engine& engine) {
                       engine.OwnForScene(std::make_unique<MainMenuController>(
                           &view, staticDataService, stateMachine, userProgressService, engine.Services()));
                   }),
               stateMachine, loadingCurtain, sceneLoadService, assetManagerService, userProgressService,
               coroutineRunner) {}

}  // namespace game
