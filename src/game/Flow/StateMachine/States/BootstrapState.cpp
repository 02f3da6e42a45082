#include "game/Flow/StateMachine/States/BootstrapState.h"

#include <memory>

#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Infrastructure/Services/Audio/AudioService.h"
#include "game/Infrastructure/Services/Background/BackgroundService.h"
#include "game/Infrastructure/Services/SceneLoad/SceneLoadService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/StaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadIntroState.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"

namespace game {

BootstrapState::BootstrapState(GameStateMachine* stateMachine, ICoroutineRunner* coroutineRunner,
                               platform::Image* mainBackground)
    : _stateMachine(stateMachine),
      _coroutineRunner(coroutineRunner),
      _mainBackground(mainBackground) {
    RegisterServices();
}

void BootstrapState::RegisterServices() {
    // The platform objects of the run: the services of the machine's engine.
    const platform::PlatformServices none;
    const platform::PlatformServices& platformServices = _stateMachine ? _stateMachine->engine().Services() : none;
    ServiceLocator locator;
    locator.RegisterService<IUserProgressService>(
        std::make_shared<UserProgressService>(platformServices.Prefs, platformServices.Assets,
                                              platformServices.Analytics));
    locator.RegisterService<IAssetManagerService>(
        std::make_shared<AssetManagerService>(platformServices.Assets));
    locator.RegisterService<IStaticDataService>(
        std::make_shared<StaticDataService>(ServiceLocator::GetService<IAssetManagerService>()));
    locator.RegisterService<ISceneLoadService>(
        std::make_shared<SceneLoadService>(_stateMachine ? &_stateMachine->engine() : nullptr, _coroutineRunner));
    locator.RegisterService<IBackgroundService>(std::make_shared<BackgroundService>(
        ServiceLocator::GetService<IUserProgressService>(), _mainBackground,
        ServiceLocator::GetService<IAssetManagerService>()));
    locator.RegisterService<IAudioService>(std::make_shared<AudioService>(platformServices.Prefs));
}

void BootstrapState::Enter() {
    ServiceLocator::GetService<ISceneLoadService>()->LoadScene("Menu", [this] { OnSceneLoaded(); });
}

void BootstrapState::OnSceneLoaded() { _stateMachine->Enter<LoadIntroState>(); }

}  // namespace game
