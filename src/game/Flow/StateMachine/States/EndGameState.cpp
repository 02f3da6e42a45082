#include "game/Flow/StateMachine/States/EndGameState.h"

#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"

namespace game {

EndGameState::EndGameState(GameStateMachine* stateMachine,
                           IUserProgressService* userProgressService)
    : _stateMachine(stateMachine), _userProgressService(userProgressService) {}

void EndGameState::Enter(std::any) { _stateMachine->Enter<LoadMenuState>(); }

}  // namespace game
