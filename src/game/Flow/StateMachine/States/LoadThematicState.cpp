#include "game/Flow/StateMachine/States/LoadThematicState.h"

#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/ThematicState.h"
#include "game/Flow/LoadingCurtain.h"
#include "game/Flow/ScreenLoading.h"
#include "game/Menu/ThematicController.h"
#include "game/Menu/ThematicView.h"
#include "platform/core/Engine.h"

namespace game {

void LoadThematicState::Enter() {
    if (_loadingCurtain) _loadingCurtain->Show([this] { OnCurtainShow(); });
    else OnCurtainShow();
}

void LoadThematicState::OnCurtainShow() { LoadMenu(); }

void LoadThematicState::LoadMenu() {
    platform::Engine* engine = platform::Engine::Current();
    if (engine && engine->ActiveSceneName() == SceneName) OnSceneLoaded();
    else if (_sceneLoadService) _sceneLoadService->LoadScene(SceneName, [this] { OnSceneLoaded(); });
}

void LoadThematicState::OnSceneLoaded() {
    platform::Engine* engine = platform::Engine::Current();
    _screen.DestroyUnless();  // under the opaque curtain
    auto* view = ScreenLoading::CreateScreen<ThematicView>(_assetManagerService, ResourcesPath::ThematicHud, true);
    if (!view || !engine) {
        // Logged; the curtain does not stay over an empty scene.
        if (_loadingCurtain) _loadingCurtain->Hide();
        return;
    }
    _screen.Keep(view);
    ScreenLoading::CreateHintsControllers(view->hintsPanelView, view->HintsView, view->FXView, view->SoundController,
                                          _userProgressService, _coroutineRunner);
    ScreenLoading::CreateSettingsController(view->SettingsView);
    engine->OwnForScene(
        std::make_unique<ThematicController>(view, _staticDataService, _stateMachine, _userProgressService));
    ScreenLoading::CreateBackgroundsController(view->BackgroundsPanelView, _userProgressService);
    if (_loadingCurtain) _loadingCurtain->Hide([this] { OnCurtainHide(); });
    else OnCurtainHide();
}

void LoadThematicState::OnCurtainHide() {
    if (_stateMachine) _stateMachine->Enter<ThematicState>();
    ScreenLoading::RequestInterstitial();
}

}  // namespace game
