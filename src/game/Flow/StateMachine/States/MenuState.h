#pragma once
#include "game/Flow/StateMachine/IState.h"

namespace game {

class GameStateMachine;

// Idle state of the levels screen (not of the main menu, whose idle state is CategoryState):
// nothing happens until one of the screen's controllers asks the machine for the next
// transition.
class MenuState : public IState {
public:
    explicit MenuState(GameStateMachine* stateMachine) : _stateMachine(stateMachine) {}
    void Enter() override {}
    void Exit() override {}

private:
    GameStateMachine* _stateMachine;
};

}  // namespace game
