#include "game/Flow/StateMachine/States/LoadCategoryState.h"

#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/MenuState.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Menu/LevelsScreenController.h"
#include "game/Menu/MenuScreen.h"
#include "platform/core/Engine.h"

namespace game {

LoadCategoryState::LoadCategoryState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                                     ISceneLoadService* sceneLoadService, IStaticDataService* staticDataService,
                                     IAssetManagerService* assetManagerService,
                                     IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner)
    : _loading(ScreenLoadState::MakePlan<MenuScreen>(
                   SceneName, ResourcesPath::CategoryHud, ScreenLoadState::Curtain::First,
                   ScreenLoadState::Interstitial::OnLoad, &GameStateMachine::Enter<MenuState>,
                   ScreenLoadState::ScreenController::First,
                   [=, this](MenuScreen& view, platform::Engine& engine) {
                       engine.OwnForScene(std::make_unique<LevelsScreenController>(
                           view.LevelsView, staticDataService, stateMachine, userProgressService, _categoryName,
                           coroutineRunner, engine.Services()));
                   }),
               stateMachine, loadingCurtain, sceneLoadService, assetManagerService, userProgressService,
               coroutineRunner) {}

void LoadCategoryState::Enter(std::any payload) {
    auto* name = std::any_cast<std::string>(&payload);
    _categoryName = name ? *name : std::string();
    _loading.Enter();
}

}  // namespace game
