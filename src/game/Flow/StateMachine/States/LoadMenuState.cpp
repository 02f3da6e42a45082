#include "game/Flow/StateMachine/States/LoadMenuState.h"

#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/CategoryState.h"
#include "game/Intro/IntroScreen.h"
#include "game/Flow/LoadingCurtain.h"
#include "game/Flow/ScreenLoading.h"
#include "game/Main/MainMenu/MainMenuController.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "platform/core/Engine.h"
#include "platform/ui/OpacityGroup.h"

namespace game {

namespace {

platform::GameObject* RootOf(platform::GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

}  // namespace

void LoadMenuState::Enter() {
    platform::Engine* engine = platform::Engine::Current();
    // 1. Only right after the intro is there one.
    _introScreen = engine ? engine->FindObjectOfType<IntroScreen>() : nullptr;
    _introLife = _introScreen ? _introScreen->Watch() : std::weak_ptr<void>();
    _previousMenu = _menu;
    _menu = {};
    _menuHud = nullptr;
    LoadMenu();
}

void LoadMenuState::LoadMenu() {
    ScreenLoading::RequestInterstitial();
    platform::Engine* engine = platform::Engine::Current();
    if (engine && engine->ActiveSceneName() == SceneName) OnSceneLoaded();
    else if (_sceneLoadService) _sceneLoadService->LoadScene(SceneName, [this] { OnSceneLoaded(); });
}

void LoadMenuState::OnSceneLoaded() {
    platform::Engine* engine = platform::Engine::Current();
    auto* view = ScreenLoading::CreateScreen<MainMenuView>(_assetManagerService, ResourcesPath::MenuHud, false);
    if (!view || !engine) return;  // logged; the screen that is there stays
    _menuHud = RootOf(view->gameObject());
    _menu.Keep(view);
    ScreenLoading::CreateHintsControllers(view->hintsPanelView, view->HintsView, view->FXView, view->SoundController,
                                          _userProgressService, _coroutineRunner);
    ScreenLoading::CreateSettingsController(view->SettingsView);
    engine->OwnForScene(
        std::make_unique<MainMenuController>(view, _staticDataService, _stateMachine, _userProgressService));
    ScreenLoading::CreateBackgroundsController(view->BackgroundsPanelView, _userProgressService);
    ShowCurtain();
}

void LoadMenuState::ShowCurtain() {
    if (_introScreen && !_introLife.expired() && _coroutineRunner) {
        _coroutineRunner->StartCoroutine(Splash());
        return;
    }
    if (_loadingCurtain) _loadingCurtain->Show([this] { OnCurtainShow(); });
    else OnCurtainShow();
}

platform::Routine LoadMenuState::Splash() {
    while (!_introLife.expired() && _introScreen->Logo && _introScreen->Logo->alpha < 1)
        co_await platform::WaitForFrame{};
    if (_loadingCurtain) _loadingCurtain->Show([this] { OnCurtainShow(); });
    else OnCurtainShow();
}

void LoadMenuState::OnCurtainShow() {
    platform::Engine* engine = platform::Engine::Current();
    if (_introScreen && !_introLife.expired() && engine) engine->Destroy(RootOf(_introScreen->gameObject()));
    _introScreen = nullptr;
    _introLife = {};
    // The menu, unless a scene load took it in the meantime. A menu rebuilt in its own scene
    // (no scene load in between) replaces the one shown there.
    _menuHud = _menu.Root();
    _previousMenu.DestroyUnless(_menuHud);
    if (_menuHud) _menuHud->SetActive(true);
    if (_loadingCurtain) _loadingCurtain->Hide([this] { OnCurtainHide(); });
    else OnCurtainHide();
}

void LoadMenuState::OnCurtainHide() {
    if (_stateMachine) _stateMachine->Enter<CategoryState>();
}

}  // namespace game
