#include "game/Infrastructure/StateMachine/States/EndGameState.h"

#include "game/Infrastructure/StateMachine/GameStateMachine.h"
#include "game/Infrastructure/StateMachine/States/LoadMenuState.h"

namespace game {

EndGameState::EndGameState(GameStateMachine* stateMachine,
                           IUserProgressService* userProgressService)
    : _stateMachine(stateMachine), _userProgressService(userProgressService) {}

void EndGameState::Enter(std::any) { _stateMachine->Enter<LoadMenuState>(); }

}  // namespace game
