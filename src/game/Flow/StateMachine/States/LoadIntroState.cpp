#include "game/Flow/StateMachine/States/LoadIntroState.h"

#include <memory>
#include <string>

#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/Intro/IntroScreen.h"
#include "game/Flow/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Clock.h"
#include "platform/ui/OpacityGroup.h"

namespace game {

void LoadIntroState::Enter() {
    RegisterComponents();
    platform::Engine* engine = _stateMachine ? &_stateMachine->engine() : nullptr;
    // The intro layout survives the scene loads until the main menu removes it, so the logo
    // is shown once per start of the app.
    std::shared_ptr<platform::GameObject> layout =
        _assetManagerService ? _assetManagerService->Load<platform::GameObject>(ResourcesPath::IntroHud) : nullptr;
    IntroScreen* intro = nullptr;
    if (layout && engine) {
        platform::GameObject* root = engine->Instantiate(*layout);
        engine->DontDestroyOnLoad(root);
        intro = root->GetComponentInChildren<IntroScreen>(true);
        if (!intro) {
            platform::Log(std::string("intro: no IntroScreen in ") + ResourcesPath::IntroHud);
            engine->Destroy(root);
        }
    }
    // The start time goes to the debug log, to place what follows in it.
    platform::Log(std::to_string(platform::Clock::UnixSeconds()));
    // The logo fades in on the routine runner; without one there is nothing to wait for and
    // the main menu loads at once.
    if (_coroutineRunner) _coroutineRunner->StartCoroutine(ShowLogo(intro));
    else if (_stateMachine) _stateMachine->Enter<LoadMenuState>();
}

platform::Routine LoadIntroState::ShowLogo(IntroScreen* intro) {
    // Without a logo to show (no intro layout) the intro keeps its length all the same.
    std::weak_ptr<void> alive = intro ? intro->Watch() : std::weak_ptr<void>();
    float unseen = 0;
    auto opacity = [&]() -> float& {
        return !alive.expired() && intro->Logo ? intro->Logo->alpha : unseen;
    };
    while (opacity() < 1) {
        opacity() += LogoStep;
        co_await platform::WaitForFrame{};
    }
    if (_stateMachine) _stateMachine->Enter<LoadMenuState>();
}

}  // namespace game
