#include "game/Flow/StateMachine/States/LoadThematicState.h"

#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/ThematicState.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Menu/ThematicController.h"
#include "game/Menu/ThematicView.h"
#include "platform/core/Engine.h"

namespace game {

LoadThematicState::LoadThematicState(GameStateMachine* stateMachine, LoadingCurtain* loadingCurtain,
                                     ISceneLoadService* sceneLoadService, IStaticDataService* staticDataService,
                                     IAssetManagerService* assetManagerService,
                                     IUserProgressService* userProgressService, ICoroutineRunner* coroutineRunner)
    : _loading(ScreenLoadState::MakePlan<ThematicView>(
                   SceneName, ResourcesPath::ThematicHud, ScreenLoadState::Curtain::First,
                   ScreenLoadState::Interstitial::OnIdle, &GameStateMachine::Enter<ThematicState>,
                   ScreenLoadState::ScreenController::BeforeBackgrounds,
                   [=](ThematicView& view, platform::Engine& engine) {
                       engine.OwnForScene(std::make_unique<ThematicController>(
                           &view, staticDataService, stateMachine, userProgressService));
                   }),
               stateMachine, loadingCurtain, sceneLoadService, assetManagerService, userProgressService,
               coroutineRunner) {}

}  // namespace game
