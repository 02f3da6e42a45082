#pragma once
#include <memory>

#include "game/Flow/StateMachine/IPayloadState.h"
#include "platform/core/Routine.h"

namespace game {

class GameStateMachine;
class ICoroutineRunner;
class LevelProgressData;

// Current while the game screen is open; counts the level's solving time.
// Payload: std::shared_ptr<LevelProgressData>. The state keeps the record alive while it
// counts; the counted time reaches storage with the record's next Save.
class GameLoopState : public IPayloadState {
public:
    GameLoopState(GameStateMachine* stateMachine, ICoroutineRunner* coroutineRunner);

    // Starts the timer, whose first step counts one second at once. A payload of another
    // type (or none) leaves nothing to count: no timer runs.
    void Enter(std::any payload) override;
    // Stops the timer.
    void Exit() override;

    const std::shared_ptr<LevelProgressData>& LevelProgress() const { return _levelProgress; }

private:
    // One second per second of game time, until stopped.
    static platform::Routine LevelTimer(std::shared_ptr<LevelProgressData> levelProgress);
    void StopTimer();

    GameStateMachine* _stateMachine;
    ICoroutineRunner* _coroutineRunner;
    platform::RoutineHandle _timer;
    std::shared_ptr<LevelProgressData> _levelProgress;
};

}  // namespace game
