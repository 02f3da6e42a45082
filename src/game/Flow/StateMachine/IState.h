#pragma once
#include "game/Flow/StateMachine/IExitableState.h"

namespace game {

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

}  // namespace game
