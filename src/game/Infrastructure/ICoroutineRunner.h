#pragma once
#include "platform/core/Routine.h"

namespace game {

// Starts and stops time-sliced routines for states, services and controllers. The app's one
// runner is the GameBootstrapper: its routines survive scene loads because its object does.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    // The routine's first step runs inside this call. The handle stays valid (and simply
    // names a finished routine) when the routine ends in that first step.
    virtual platform::RoutineHandle StartCoroutine(platform::Routine routine) = 0;
    // Safe with a finished or empty handle, and from inside the routine itself.
    virtual void StopCoroutine(platform::RoutineHandle handle) = 0;
};

}  // namespace game
