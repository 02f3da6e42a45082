#include "game/Flow/StateMachine/States/ScreenLoadState.h"

#include "game/Flow/LoadingCurtain.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Intro/IntroScreen.h"
#include "platform/core/Engine.h"
#include "platform/ui/OpacityGroup.h"

namespace game {

namespace {

platform::GameObject* RootOf(platform::GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

// Shows the curtain and then runs next; without a curtain, next runs at once.
void Cover(LoadingCurtain* curtain, std::function<void()> next) {
    if (curtain) curtain->Show(std::move(next));
    else next();
}

// Hides the curtain and then runs next; without a curtain, next runs at once.
void Uncover(LoadingCurtain* curtain, std::function<void()> next) {
    if (curtain) curtain->Hide(std::move(next));
    else next();
}

}  // namespace

void ScreenLoadState::Enter() {
    if (_plan.curtain == Curtain::First) {
        Cover(_loadingCurtain, [this] { LoadMenu(); });
        return;
    }
    // The screen is built while the old one shows, so the old one is kept until the swap. An
    // intro layout is there only right after the start, and its logo must finish first.
    platform::Engine* engine = _stateMachine ? &_stateMachine->engine() : nullptr;
    _introScreen = engine ? engine->FindObjectOfType<IntroScreen>() : nullptr;
    _introLife = _introScreen ? _introScreen->Watch() : std::weak_ptr<void>();
    _previousScreen = _screen;
    _screen = {};
    _menuHud = nullptr;
    LoadMenu();
}

void ScreenLoadState::LoadMenu() {
    if (_plan.interstitial == Interstitial::OnLoad) ScreenLoading::RequestInterstitial();
    platform::Engine* engine = _stateMachine ? &_stateMachine->engine() : nullptr;
    if (engine && engine->ActiveSceneName() == _plan.scene) OnSceneLoaded();
    else if (_sceneLoadService) _sceneLoadService->LoadScene(_plan.scene, [this] { OnSceneLoaded(); });
}

void ScreenLoadState::OnSceneLoaded() {
    platform::Engine* engine = _stateMachine ? &_stateMachine->engine() : nullptr;
    const bool covered = _plan.curtain == Curtain::First;
    if (covered) _screen.DestroyUnless();  // under the opaque curtain
    if (!_plan.build(*this, engine, covered, _screen)) {
        // Logged. Behind the curtain it does not stay over an empty scene; built in the open,
        // the screen that is there stays.
        if (covered && _loadingCurtain) _loadingCurtain->Hide();
        return;
    }
    if (!covered) {
        ShowCurtain();
        return;
    }
    _menuHud = _screen.Root();
    Uncover(_loadingCurtain, [this] { OnCurtainHide(); });
}

void ScreenLoadState::ShowCurtain() {
    if (_introScreen && !_introLife.expired() && _coroutineRunner) {
        _coroutineRunner->StartCoroutine(Splash());
        return;
    }
    Cover(_loadingCurtain, [this] { OnCurtainShow(); });
}

platform::Routine ScreenLoadState::Splash() {
    while (!_introLife.expired() && _introScreen->Logo && _introScreen->Logo->alpha < 1)
        co_await platform::WaitForFrame{};
    Cover(_loadingCurtain, [this] { OnCurtainShow(); });
}

void ScreenLoadState::OnCurtainShow() {
    platform::Engine* engine = _stateMachine ? &_stateMachine->engine() : nullptr;
    if (_introScreen && !_introLife.expired() && engine) engine->Destroy(RootOf(_introScreen->gameObject()));
    _introScreen = nullptr;
    _introLife = {};
    // The new screen, unless a scene load took it in the meantime. A screen rebuilt in its own
    // scene (no scene load in between) replaces the one shown there.
    _menuHud = _screen.Root();
    _previousScreen.DestroyUnless(_menuHud);
    if (_menuHud) _menuHud->SetActive(true);
    Uncover(_loadingCurtain, [this] { OnCurtainHide(); });
}

void ScreenLoadState::OnCurtainHide() {
    if (_stateMachine) (_stateMachine->*_plan.enterIdle)();
    if (_plan.interstitial == Interstitial::OnIdle) ScreenLoading::RequestInterstitial();
}

}  // namespace game
