#pragma once
#include <any>

#include "game/Flow/StateMachine/IExitableState.h"

namespace game {

// A state entered with a payload. The payload travels untyped; each state takes it as the
// one type it expects (std::any_cast to a pointer) and treats any other type, or an empty
// payload, as absent.
class IPayloadState : public IExitableState {
public:
    virtual void Enter(std::any payload) = 0;
};

}  // namespace game
