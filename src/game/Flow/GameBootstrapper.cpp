#include "game/Flow/GameBootstrapper.h"

#include <chrono>
#include <string>

#include "game/Side/Backgrounds/BackgroundScreen.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/BootstrapState.h"
#include "game/Flow/LoadingCurtain.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Clock.h"

namespace game {

GameBootstrapper::GameBootstrapper(const GameBootstrapper& other)
    : platform::ComponentT<GameBootstrapper>(other),
      CurtainTemplate(other.CurtainTemplate),
      BackgroundScreen(other.BackgroundScreen) {}

GameBootstrapper::~GameBootstrapper() = default;

void GameBootstrapper::OnCreated() {
    platform::Engine* engine = gameObject()->engine();
    platform::Log(std::to_string(platform::Clock::UnixSeconds()));

    platform::GameObject* curtainObject = CurtainTemplate ? engine->Instantiate(*CurtainTemplate)
                                                          : engine->CreateObject("LoadingCurtain");
    _curtain = curtainObject->GetComponentInChildren<LoadingCurtain>(true);
    if (!_curtain) _curtain = curtainObject->AddComponent<LoadingCurtain>();
    engine->DontDestroyOnLoad(curtainObject);

    platform::GameObject* backgroundObject = BackgroundScreen
                                                 ? engine->Instantiate(*BackgroundScreen)
                                                 : engine->CreateObject("BackgroundScreen");
    engine->DontDestroyOnLoad(backgroundObject);
    auto* screen = backgroundObject->GetComponentInChildren<game::BackgroundScreen>(true);
    _mainBackground = screen ? screen->Background : nullptr;
    if (!_mainBackground) platform::Log("background screen without a Background image");

    _stateMachine = std::make_unique<GameStateMachine>(*engine, this, _curtain, _mainBackground);
    _stateMachine->Enter<BootstrapState>();
    engine->DontDestroyOnLoad(gameObject());
}

void GameBootstrapper::Update(float) {
    platform::Engine* engine = gameObject()->engine();
    if (engine && engine->Input().KeyUp(platform::Key::Escape)) engine->RequestQuit();
}

void GameBootstrapper::OnDestroyed() {
    // The engine has already stopped the routines this object owns; the states they pointed
    // at can go now.
    _stateMachine.reset();
}

platform::RoutineHandle GameBootstrapper::StartCoroutine(platform::Routine routine) {
    platform::Engine* engine = gameObject() ? gameObject()->engine() : nullptr;
    if (!engine) return {};
    return engine->StartRoutine(std::move(routine), gameObject());
}

void GameBootstrapper::StopCoroutine(platform::RoutineHandle handle) {
    platform::Engine* engine = gameObject() ? gameObject()->engine() : nullptr;
    if (engine && handle) engine->StopRoutine(handle);
}

}  // namespace game
