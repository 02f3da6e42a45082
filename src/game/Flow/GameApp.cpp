#include "game/Flow/GameApp.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>

#include "game/Flow/GameBootstrapper.h"
#include "game/Flow/GameLoader.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/CategoryState.h"
#include "game/Flow/Components.h"
#include "game/Flow/PlayLevelOption.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/Resources.h"

namespace game {

namespace {

// The templates the start-up scene refers to. They live for the whole run: the entry object
// and the bootstrapper keep plain pointers into them.
struct BootTemplates {
    std::shared_ptr<platform::GameObject> curtain;
    std::shared_ptr<platform::GameObject> background;
    std::unique_ptr<platform::GameObject> bootstrapper;
};

BootTemplates& Templates() {
    static BootTemplates templates;
    return templates;
}

// The --play option waiting for the main menu, or empty.
std::string& PendingPlay() {
    static std::string option;
    return option;
}

std::shared_ptr<platform::GameObject> OptionalLayout(platform::Engine& engine, const char* path) {
    platform::Resources* res = engine.Services().Assets;
    if (!res || !res->Find<platform::GameObject>(path)) return nullptr;
    return res->Load<platform::GameObject>(path);
}

int& StatusToExitWith() {
    static int status = 0;
    return status;
}

// Opens the requested level once the main menu is idle (so the whole start-up ran as usual).
class DirectPlay : public platform::ComponentT<DirectPlay> {
public:
    void Update(float) override {
        std::string& option = PendingPlay();
        if (option.empty()) return;
        GameStateMachine* machine = GameApp::StateMachine(*gameObject()->engine());
        if (!machine || !machine->IsCurrent<CategoryState>()) return;
        std::string play = std::move(option);
        option.clear();
        std::string error;
        if (!PlayLevelOption::Open(play, error, machine)) {
            // Asked for a level that is not there: said where it was asked, and the run ends.
            std::cerr << "crossword: " << error << "\n";
            platform::Log(error);
            StatusToExitWith() = GameApp::UsageExitStatus;
            gameObject()->engine()->RequestQuit();
        }
    }
};

}  // namespace

void GameApp::Register(platform::Engine& engine) {
    // The layouts name these component types; register them before any layout loads.
    RegisterComponents();
    BootTemplates& t = Templates();
    t.curtain = OptionalLayout(engine, "Huds/Curtain");
    t.background = OptionalLayout(engine, "Huds/BackgroundScreen");
    t.bootstrapper = std::make_unique<platform::GameObject>("GameBootstrapper");
    auto* bootstrapper = t.bootstrapper->AddComponent<GameBootstrapper>();
    bootstrapper->CurtainTemplate = t.curtain.get();
    bootstrapper->BackgroundScreen = t.background.get();

    engine.RegisterScene(StartupScene, [](platform::Engine& e) {
        // Built detached so that the template is set before the creation notification.
        auto entry = std::make_unique<platform::GameObject>("GameLoader");
        entry->AddComponent<GameLoader>()->Bootstrapper = Templates().bootstrapper.get();
        e.Adopt(std::move(entry));
        // The run-wide ad service, time counter and rating prompt (persistent; made once).
        CreateRunWideSideObjects(e);
        if (!PendingPlay().empty()) {
            platform::GameObject* play = e.CreateObject("DirectPlay");
            e.DontDestroyOnLoad(play);
            play->AddComponent<DirectPlay>();
        }
    });
    // The screens are created by the loading states; the scenes themselves start empty.
    for (const char* name : {"Menu", "Thematic", "Category", "Game"})
        engine.RegisterScene(name, [](platform::Engine&) {});

    engine.Services().StateProbe = [&engine] { return CurrentStateName(engine); };
}

void GameApp::Boot(platform::Engine& engine) {
    // The game cannot start without them: the screens come from the resources, the player's
    // record lives in the store (one kept in memory when the data folder cannot be written).
    engine.Services().RequireAssets();
    engine.Services().RequirePrefs();
    engine.LoadSceneAsync(StartupScene);
}

bool GameApp::RequestPlay(const std::string& option, std::string& error) {
    if (!PlayLevelOption::Parse(option, error)) return false;
    PendingPlay() = option;
    return true;
}

int GameApp::ExitStatus() { return StatusToExitWith(); }

std::vector<std::string> GameApp::MissingResources(const platform::Resources& resources) {
    // One file stands for each kind of packaged file the game cannot do without.
    struct Need {
        const char* path;
        const char* what;
    };
    static constexpr Need needs[] = {
        {"Huds/MenuHud", "the screen layouts (Huds/MenuHud.json)"},
        {"Huds/GameHud", "the screen layouts (Huds/GameHud.json)"},
        {"Art/Cells/Idle", "the art rendered by the build (Art/Cells/Idle.png)"},
        {"Art/Icons/hint", "the art rendered by the build (Art/Icons/hint.png)"},
        {"Fonts/Manrope-SemiBold", "the fonts (Fonts/Manrope-SemiBold.ttf)"},
        {"ClassicLevelData", "the level lists (ClassicLevelData.bytes)"},
        {"Sounds/Tap", "the sounds (Sounds/Tap.wav)"},
    };
    std::vector<std::string> missing;
    for (const Need& need : needs)
        if (!resources.Find<platform::BytesResource>(need.path)) missing.emplace_back(need.what);
    return missing;
}

GameStateMachine* GameApp::StateMachine(platform::Engine& engine) {
    auto* bootstrapper = engine.FindObjectOfType<GameBootstrapper>(true);
    return bootstrapper ? bootstrapper->StateMachine() : nullptr;
}

std::string GameApp::CurrentStateName(platform::Engine& engine) {
    GameStateMachine* machine = StateMachine(engine);
    if (!machine || !machine->CurrentState()) return "";
    const char* mangled = typeid(*machine->CurrentState()).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto sep = name.rfind("::");
    return sep == std::string::npos ? name : name.substr(sep + 2);
}

}  // namespace game
