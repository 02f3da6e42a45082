#include "game/Flow/StateMachine/States/GameLoopState.h"

#include <utility>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "platform/core/Log.h"

namespace game {

GameLoopState::GameLoopState(GameStateMachine* stateMachine, ICoroutineRunner* coroutineRunner)
    : _stateMachine(stateMachine), _coroutineRunner(coroutineRunner) {}

void GameLoopState::Enter(std::any payload) {
    // The machine exits before it enters, so no timer runs here; stop one anyway so a direct
    // second Enter can never leave two timers counting.
    StopTimer();
    auto* record = std::any_cast<std::shared_ptr<LevelProgressData>>(&payload);
    _levelProgress = record ? *record : nullptr;
    if (!_levelProgress || !_levelProgress->DecisionTime) {
        platform::Log("game loop without a level record: time is not counted");
        return;
    }
    if (_coroutineRunner) _timer = _coroutineRunner->StartCoroutine(LevelTimer(_levelProgress));
}

void GameLoopState::Exit() { StopTimer(); }

void GameLoopState::StopTimer() {
    if (_timer && _coroutineRunner) _coroutineRunner->StopCoroutine(_timer);
    _timer = {};
}

platform::Routine GameLoopState::LevelTimer(std::shared_ptr<LevelProgressData> levelProgress) {
    for (;;) {
        levelProgress->DecisionTime->AddSeconds(1.0f);
        co_await platform::WaitForSeconds{1.0};
    }
}

}  // namespace game
