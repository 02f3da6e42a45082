#pragma once
// The one long-lived object the app creates for itself (from GameLoader's template). On
// creation it builds the loading curtain, the background screen and the GameStateMachine
// (and with it every service), enters BootstrapState and marks itself persistent.
//
// It is the app's ICoroutineRunner: routines run on the engine and are owned by this object,
// so they survive scene loads and end when the bootstrapper is destroyed (before the machine
// and its states go).
#include <memory>

#include "game/Infrastructure/ICoroutineRunner.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
}

namespace game {

class GameStateMachine;
class LoadingCurtain;

class GameBootstrapper : public platform::ComponentT<GameBootstrapper>, public ICoroutineRunner {
public:
    // Templates (detached trees kept by whoever supplies the Bootstrapper template). The
    // curtain template should carry a LoadingCurtain and the background template a
    // BackgroundScreen; a missing template or component is replaced by a plain object.
    const platform::GameObject* CurtainTemplate = nullptr;
    const platform::GameObject* BackgroundScreen = nullptr;

    GameBootstrapper() = default;
    // A copy takes the templates only; the machine belongs to the live original.
    GameBootstrapper(const GameBootstrapper& other);
    GameBootstrapper& operator=(const GameBootstrapper&) = delete;
    ~GameBootstrapper() override;

    void OnCreated() override;
    // The system back key (Escape) released in this frame quits the app.
    void Update(float deltaTime) override;
    void OnDestroyed() override;

    platform::RoutineHandle StartCoroutine(platform::Routine routine) override;
    void StopCoroutine(platform::RoutineHandle handle) override;

    GameStateMachine* StateMachine() const { return _stateMachine.get(); }
    LoadingCurtain* Curtain() const { return _curtain; }
    platform::Image* MainBackground() const { return _mainBackground; }

private:
    std::unique_ptr<GameStateMachine> _stateMachine;
    LoadingCurtain* _curtain = nullptr;
    platform::Image* _mainBackground = nullptr;
};

}  // namespace game
