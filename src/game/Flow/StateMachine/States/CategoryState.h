#pragma once
#include "game/Flow/StateMachine/IState.h"

namespace game {

// Idle state of the main menu (the levels screen's is MenuState): nothing happens until one
// of the menu's controllers asks the machine for the next transition.
class CategoryState : public IState {
public:
    CategoryState() = default;
    void Enter() override {}
    void Exit() override {}
};

}  // namespace game
