#pragma once
// The game side of `crossword --play LIST:N`: opens level N (1-based) of the packaged level
// list LIST straight away, for people who make levels and for tests.
//
//   std::string error;
//   if (!game::PlayLevelOption::Open("Classic:3", error, game::GameApp::StateMachine(engine)))
//       std::fprintf(stderr, "%s\n", error.c_str());
//
// Call it once the game has booted (the bootstrapper's state machine and the services exist,
// that is after the first frame). It loads the list through the level library, so the level
// is played from CurrLevelData like one started on the levels screen (next level, unlocking).
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GameStateMachine;

class PlayLevelOption {
public:
    struct Target {
        std::string List;
        int Number = 0;  // 1-based
    };

    // "LIST:N": a list name of letters, digits and '_' (so it can only name a packaged list),
    // a colon, a whole number from 1. None, with the reason in error, for anything else.
    static std::optional<Target> Parse(std::string_view option, std::string& error);

    // Enters LoadLevelState of stateMachine (the running bootstrapper's) with that level. False,
    // with the reason in error, when the option is malformed, the game has not booted (no
    // machine yet), the list does not exist or has fewer levels.
    static bool Open(std::string_view option, std::string& error, GameStateMachine* stateMachine);
};

}  // namespace game
