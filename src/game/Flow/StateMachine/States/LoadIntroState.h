#pragma once
#include "game/Flow/StateMachine/IState.h"
#include "platform/core/Routine.h"

namespace game {

class GameStateMachine;
class ICoroutineRunner;
class IAssetManagerService;
class IntroScreen;

// Shows the intro logo once per start of the app: creates "Huds/IntroHud" (kept across scene
// loads until the first LoadMenuState removes it), logs the Unix time, fades the logo in by
// 0.02 a frame and then enters LoadMenuState. Without the layout it goes on at once.
class LoadIntroState : public IState {
public:
    static constexpr float LogoStep = 0.02f;

    LoadIntroState(GameStateMachine* stateMachine, ICoroutineRunner* coroutineRunner,
                   IAssetManagerService* assetManagerService)
        : _stateMachine(stateMachine),
          _coroutineRunner(coroutineRunner),
          _assetManagerService(assetManagerService) {}
    void Enter() override;
    void Exit() override {}

private:
    platform::Routine ShowLogo(IntroScreen* intro);

    GameStateMachine* _stateMachine;
    ICoroutineRunner* _coroutineRunner;
    IAssetManagerService* _assetManagerService;
};

}  // namespace game
