#include "game/GameApp.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "game/Data/StaticData/LevelData.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/GameLoader.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/StateMachine/GameStateMachine.h"
#include "game/Infrastructure/StateMachine/States/CategoryState.h"
#include "game/Infrastructure/StateMachine/States/LoadLevelState.h"
#include "game/SideFeatures.h"
#include "platform/automation/StateProbe.h"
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

struct PlayRequest {
    std::string list;
    int number = 0;  // from 1
};

std::optional<PlayRequest>& PendingPlay() {
    static std::optional<PlayRequest> request;
    return request;
}

std::shared_ptr<platform::GameObject> OptionalLayout(const char* path) {
    platform::Resources* res = platform::Services().Assets;
    if (!res || !res->Find<platform::GameObject>(path)) return nullptr;
    return res->Load<platform::GameObject>(path);
}

// Opens the requested level once the main menu is idle (so the whole start-up ran as usual).
class DirectPlay : public platform::ComponentT<DirectPlay> {
public:
    void Update(float) override {
        auto& request = PendingPlay();
        if (!request) return;
        platform::Engine* engine = gameObject()->engine();
        GameStateMachine* machine = GameApp::StateMachine(*engine);
        if (!machine || !machine->IsCurrent<CategoryState>()) return;
        PlayRequest play = *request;
        request.reset();
        auto* library = ServiceLocator::GetService<IStaticDataService>();
        library->LoadStaticData(play.list);
        LevelList levels = library->CurrLevelData();
        if (!levels || play.number < 1 || play.number > static_cast<int>(levels->size())) {
            platform::Log("--play: the list " + play.list + " has no level " + std::to_string(play.number));
            return;
        }
        machine->Enter<LoadLevelState>((*levels)[play.number - 1]);
    }
};

}  // namespace

void GameApp::Register(platform::Engine& engine) {
    RegisterSideComponents();  // the background screen's layout names them
    BootTemplates& t = Templates();
    t.curtain = OptionalLayout("Huds/Curtain");
    t.background = OptionalLayout("Huds/BackgroundScreen");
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
        if (PendingPlay()) {
            platform::GameObject* play = e.CreateObject("DirectPlay");
            e.DontDestroyOnLoad(play);
            play->AddComponent<DirectPlay>();
        }
    });
    // The screens are created by the loading states; the scenes themselves start empty.
    for (const char* name : {"Menu", "Thematic", "Category", "Game"})
        engine.RegisterScene(name, [](platform::Engine&) {});

    platform::SetStateProbe([&engine] { return CurrentStateName(engine); });
}

void GameApp::Boot(platform::Engine& engine) { engine.LoadSceneAsync(StartupScene); }

bool GameApp::RequestPlay(const std::string& spec, std::string& error) {
    auto colon = spec.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= spec.size()) {
        error = "--play takes LIST:N, for example Classic:1";
        return false;
    }
    int n = 0;
    const char* first = spec.data() + colon + 1;
    const char* last = spec.data() + spec.size();
    auto [ptr, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || ptr != last || n < 1) {
        error = "--play: the level number must be a whole number from 1";
        return false;
    }
    PendingPlay() = PlayRequest{spec.substr(0, colon), n};
    return true;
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
