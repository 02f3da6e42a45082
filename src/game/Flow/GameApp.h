#pragma once
// How a program starts the game on an engine: the scenes, the start-up scene with its entry
// object (GameLoader and the bootstrapper template), the state probe for automation, and the
// direct start of one level (--play LIST:N).
//
//   game::GameApp::Register(engine);
//   game::GameApp::Boot(engine);          // the start-up scene loads on the next frame
//
// The engine's platform services (Engine::Services()) must be filled before Register (the
// templates come from its resources) and Boot: the bootstrapper builds the game's services
// from them. Boot stops the program, naming what to set, when the resources or the
// preference store are missing.
#include <string>
#include <vector>

namespace platform {
class Engine;
class Resources;
}

namespace game {

class GameStateMachine;

class GameApp {
public:
    // The name of the start-up scene, which holds the entry object.
    static constexpr const char* StartupScene = "Init";

    // Registers the scenes ("Init", "Menu", "Thematic", "Category", "Game") and the state
    // probe. The templates are loaded from the resources when present ("Huds/Curtain",
    // "Huds/BackgroundScreen"); otherwise the bootstrapper makes plain objects.
    static void Register(platform::Engine& engine);
    // Requests the start-up scene.
    static void Boot(platform::Engine& engine);

    // "LIST:N" (N counted from 1): once the main menu is idle, opens that level directly.
    // False with a reason when the text is not of that form. When the list does not exist or
    // has fewer levels, the reason goes to stderr and the game quits with UsageExitStatus.
    static bool RequestPlay(const std::string& option, std::string& error);

    // Exit statuses of the game program besides 0 (see README): 1 a script failed or the
    // output could not start, 2 the command line asks for something that is not there, 3
    // another game runs on the same data folder.
    static constexpr int UsageExitStatus = 2;
    static constexpr int DataDirInUseExitStatus = 3;
    // The status the game set for the program's end (0 when none).
    static int ExitStatus();

    // What the game needs and the resources lack, one readable line each; empty when nothing
    // is missing. A program refuses to start on an incomplete folder rather than show bare
    // shapes.
    static std::vector<std::string> MissingResources(const platform::Resources& resources);

    // The machine of the running game, or null before the bootstrapper exists.
    static GameStateMachine* StateMachine(platform::Engine& engine);
    // The current state's class name ("GameLoopState"), or "" before the first state.
    static std::string CurrentStateName(platform::Engine& engine);
};

}  // namespace game
