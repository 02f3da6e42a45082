#include "game/Flow/StateMachine/States/LoadCategoryState.h"

#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/MenuState.h"
#include "game/Flow/LoadingCurtain.h"
#include "game/Flow/ScreenLoading.h"
#include "game/Menu/LevelsScreenController.h"
#include "game/Menu/MenuScreen.h"
#include "platform/core/Engine.h"

namespace game {

void LoadCategoryState::Enter(std::any payload) {
    auto* name = std::any_cast<std::string>(&payload);
    _categoryName = name ? *name : std::string();
    if (_loadingCurtain) _loadingCurtain->Show([this] { OnCurtainShow(); });
    else OnCurtainShow();
}

void LoadCategoryState::OnCurtainShow() { LoadMenu(); }

void LoadCategoryState::LoadMenu() {
    ScreenLoading::RequestInterstitial();
    platform::Engine* engine = platform::Engine::Current();
    if (engine && engine->ActiveSceneName() == SceneName) OnSceneLoaded();
    else if (_sceneLoadService) _sceneLoadService->LoadScene(SceneName, [this] { OnSceneLoaded(); });
}

void LoadCategoryState::OnSceneLoaded() {
    platform::Engine* engine = platform::Engine::Current();
    _screen.DestroyUnless();  // under the opaque curtain
    auto* view = ScreenLoading::CreateScreen<MenuScreen>(_assetManagerService, ResourcesPath::CategoryHud, true);
    if (!view || !engine) {
        if (_loadingCurtain) _loadingCurtain->Hide();
        return;
    }
    _screen.Keep(view);
    engine->OwnForScene(std::make_unique<LevelsScreenController>(view->LevelsView, _staticDataService, _stateMachine,
                                                                 _userProgressService, _categoryName,
                                                                 _coroutineRunner));
    ScreenLoading::CreateHintsControllers(view->hintsPanelView, view->HintsView, view->FXView, view->SoundController,
                                          _userProgressService, _coroutineRunner);
    ScreenLoading::CreateSettingsController(view->SettingsView);
    ScreenLoading::CreateBackgroundsController(view->BackgroundsPanelView, _userProgressService);
    if (_loadingCurtain) _loadingCurtain->Hide([this] { OnCurtainHide(); });
    else OnCurtainHide();
}

void LoadCategoryState::OnCurtainHide() {
    if (_stateMachine) _stateMachine->Enter<MenuState>();
}

}  // namespace game
