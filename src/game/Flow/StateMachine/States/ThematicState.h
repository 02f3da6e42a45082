#pragma once
#include "game/Flow/StateMachine/IState.h"

namespace game {

class GameStateMachine;

// Idle state of the thematic screen:
// nothing happens until one of the screen's controllers asks the machine for the next
// transition.
class ThematicState : public IState {
public:
    explicit ThematicState(GameStateMachine* stateMachine) : _stateMachine(stateMachine) {}
    void Enter() override {}
    void Exit() override {}

private:
    GameStateMachine* _stateMachine;
};

}  // namespace game
