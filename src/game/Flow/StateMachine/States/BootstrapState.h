#pragma once
#include "game/Flow/StateMachine/IState.h"

namespace platform {
class Image;
}

namespace game {

class GameStateMachine;
class ICoroutineRunner;

// The first state. Its constructor registers every service (so the machine, which builds
// the later states from the locator, must construct it first); entering it loads the scene
// "Menu" and goes on to the intro.
class BootstrapState : public IState {
public:
    BootstrapState(GameStateMachine* stateMachine, ICoroutineRunner* coroutineRunner,
                   platform::Image* mainBackground);

    // Loads "Menu"; LoadIntroState is entered when it has loaded.
    void Enter() override;
    void Exit() override {}

    // A fresh ServiceLocator, then, in this order: user progress (which loads the stored
    // record), assets, level library, scene loading, backgrounds (which read the user
    // progress), audio. The platform objects come from the engine's services.
    void RegisterServices();

private:
    void OnSceneLoaded();

    GameStateMachine* _stateMachine;
    ICoroutineRunner* _coroutineRunner;
    platform::Image* _mainBackground;
};

}  // namespace game
