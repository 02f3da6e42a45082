#pragma once
#include "game/Flow/StateMachine/IPayloadState.h"

namespace game {

class GameStateMachine;
class IUserProgressService;

// Reachable only through the machine's interface; entering it, with any payload, goes on to
// LoadMenuState.
class EndGameState : public IPayloadState {
public:
    EndGameState(GameStateMachine* stateMachine, IUserProgressService* userProgressService);
    void Enter(std::any payload) override;
    void Exit() override {}

private:
    GameStateMachine* _stateMachine;
    IUserProgressService* _userProgressService;
};

}  // namespace game
