#include "game/Flow/StateMachine/GameStateMachine.h"

#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/Background/IBackgroundService.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/States/BootstrapState.h"
#include "game/Flow/StateMachine/States/CategoryState.h"
#include "game/Flow/StateMachine/States/EndGameState.h"
#include "game/Flow/StateMachine/States/GameLoopState.h"
#include "game/Flow/StateMachine/States/LoadCategoryState.h"
#include "game/Flow/StateMachine/States/LoadIntroState.h"
#include "game/Flow/StateMachine/States/LoadLevelState.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/Flow/StateMachine/States/LoadThematicState.h"
#include "game/Flow/StateMachine/States/MenuState.h"
#include "game/Flow/StateMachine/States/ThematicState.h"

namespace game {

GameStateMachine::GameStateMachine(platform::Engine& engine, ICoroutineRunner* coroutineRunner,
                                   LoadingCurtain* loadingCurtain, platform::Image* mainBackground)
    : _engine(&engine), _coroutineRunner(coroutineRunner), _mainBackground(mainBackground) {
    // BootstrapState registers the services; everything after it looks them up.
    Add<BootstrapState>(this, coroutineRunner, mainBackground);
    auto* assets = ServiceLocator::GetService<IAssetManagerService>();
    auto* sceneLoad = ServiceLocator::GetService<ISceneLoadService>();
    auto* staticData = ServiceLocator::GetService<IStaticDataService>();
    auto* userProgress = ServiceLocator::GetService<IUserProgressService>();
    auto* background = ServiceLocator::GetService<IBackgroundService>();

    Add<LoadIntroState>(this, coroutineRunner, assets);
    Add<LoadMenuState>(this, loadingCurtain, sceneLoad, staticData, assets, userProgress,
                       coroutineRunner);
    Add<MenuState>(this);
    Add<LoadThematicState>(this, loadingCurtain, sceneLoad, staticData, assets, userProgress,
                           coroutineRunner);
    Add<ThematicState>(this);
    Add<LoadCategoryState>(this, loadingCurtain, sceneLoad, staticData, assets, userProgress,
                           coroutineRunner);
    Add<CategoryState>();
    Add<LoadLevelState>(this, assets, sceneLoad, userProgress, background, staticData,
                        coroutineRunner);
    Add<GameLoopState>(this, coroutineRunner);
    Add<EndGameState>(this, userProgress);
}

GameStateMachine::~GameStateMachine() = default;

void GameStateMachine::OpenMainMenu() { Enter<LoadMenuState>(); }
void GameStateMachine::OpenThematic() { Enter<LoadThematicState>(); }
void GameStateMachine::OpenCategory(std::string categoryName) { Enter<LoadCategoryState>(std::move(categoryName)); }
void GameStateMachine::OpenLevel(std::shared_ptr<LevelData> level) { Enter<LoadLevelState>(std::move(level)); }

}  // namespace game
