#include "game/Flow/StateMachine/States/LoadLevelState.h"

#include "game/Side/Ads/AdsService.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Side/Effects/FXController.h"
#include "game/Side/Backgrounds/BackgroundsPanelController.h"
#include "game/Game/BoardField/BoardFieldController.h"
#include "game/Game/CompletedPanel/CompletedPanelController.h"
#include "game/Game/GameEndStatistic/GameEndStatisticController.h"
#include "game/Game/GameHintsScreen/GameHintsController.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/GameProgress/LevelSettings.h"
#include "game/Side/Settings/SettingsController.h"
#include "game/Game/Training/TrainingController.h"
#include "game/Game/UIController/GameUIController.h"
#include "game/Game/UIController/GameUIView.h"
#include "game/Game/GameScreen.h"
#include "game/Flow/Components.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/GameLoopState.h"
#include "game/Side/Hints/HintsController.h"
#include "game/Side/Hints/HintsPanelController.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"

namespace game {

LoadLevelState::LoadLevelState(GameStateMachine* gameStateMachine, IAssetManagerService* assetManagerService,
                               ISceneLoadService* sceneLoadService, IUserProgressService* userProgressService,
                               IBackgroundService* backgroundService, IStaticDataService* staticDataService,
                               ICoroutineRunner* coroutineRunner, platform::Engine* engine)
    : _gameStateMachine(gameStateMachine),
      _assetManagerService(assetManagerService),
      _sceneLoadService(sceneLoadService),
      _userProgressService(userProgressService),
      _backgroundService(backgroundService),
      _staticDataService(staticDataService),
      _coroutineRunner(coroutineRunner),
      _engine(engine) {}

void LoadLevelState::Enter(std::any payload) {
    // Opening a level is one of the moments an interstitial may show; the ads service decides
    // whether one is due.
    if (AdsService* ads = AdsService::Instance()) ads->ShowInterAd();
    // Anything but a level opens nothing, and the player stays on the screen that asked.
    auto* level = std::any_cast<std::shared_ptr<LevelData>>(&payload);
    if (!level || !*level) {
        platform::Log("load level without a level: nothing to open");
        return;
    }
    // The level's stored record (solved words, typed letters, time), read once and shared by
    // every controller of the screen.
    _levelData = std::make_shared<LevelProgressData>(*level, _userProgressService);
    _screen = nullptr;
    // The scene is loaded even when "Game" is the active one, so the next level gets a fresh
    // screen with nothing of the last one left.
    if (_sceneLoadService) _sceneLoadService->LoadScene(SceneName, [this] { OnSceneLoaded(); });
}

void LoadLevelState::OnSceneLoaded() {
    // A state built on its own (with no machine, as a test does) builds on the engine it was given.
    platform::Engine* engine = _gameStateMachine ? &_gameStateMachine->engine() : _engine;
    if (!engine || !_levelData || !_levelData->Level) return;
    LevelProgressData* record = _levelData.get();

    // The game screen from its layout. A layout that cannot be loaded leaves the player where a
    // level is chosen.
    RegisterComponents();
    std::shared_ptr<platform::GameObject> layout =
        _assetManagerService ? _assetManagerService->Load<platform::GameObject>(ResourcesPath::GameHud) : nullptr;
    platform::GameObject* root = layout ? engine->Instantiate(*layout) : nullptr;
    GameScreen* screen = root ? root->GetComponentInChildren<GameScreen>(true) : nullptr;
    if (!screen) {
        platform::Log(std::string("load level: no game screen in ") + ResourcesPath::GameHud);
        if (root) engine->Destroy(root);
        return;
    }
    _screen = screen;

    // The board first: it builds the cells that the progress, settings and completed-panel
    // controllers below work on.
    auto* board = engine->OwnForScene(std::make_unique<BoardFieldController>(screen->BoardFieldView, record));
    // The top bar, whose exit leads back to the levels screen of the level's collection.
    const platform::PlatformServices& platform = engine->Services();
    engine->OwnForScene(std::make_unique<GameUIController>(screen->HintsPanelView, _gameStateMachine,
                                                           _levelData->Level->CategoryName, screen->AdsNotifyScreen,
                                                           _userProgressService, platform));
    // The effects player, before the controllers that celebrate with it.
    auto* fx = engine->OwnForScene(std::make_unique<FXController>(screen->FXView));
    // The end-of-level statistics, before the progress controller that opens them when the last
    // word is solved.
    auto* statistics = engine->OwnForScene(std::make_unique<GameEndStatisticController>(
        screen, screen->GameEndStatisticView, screen->RestartGameEndStatisticView, _userProgressService,
        _staticDataService, _gameStateMachine, _levelData, fx, platform));
    // Typing, selection and solved words over the board's cells.
    auto* progress = engine->OwnForScene(
        std::make_unique<GameProgressController>(screen, board->AllCells, _levelData, statistics, fx, platform));
    // The top bar's hint counter, kept equal to the player's stock.
    engine->OwnForScene(std::make_unique<HintsPanelController>(
        screen->HintsPanelView ? screen->HintsPanelView->UIView : nullptr, _userProgressService));
    // The hints screen, where more hints are earned with a rewarded advert.
    engine->OwnForScene(std::make_unique<HintsController>(screen->HintsScreen, _userProgressService, fx,
                                                          _coroutineRunner, screen->SoundController));
    // The background chooser of the game screen.
    engine->OwnForScene(
        std::make_unique<BackgroundsPanelController>(screen->BackgroundView, _backgroundService, _userProgressService));
    // The training: the whole sequence on the player's first level, only its hints screen once
    // when HelpHintsAtCompletions levels are ended. It comes after the progress controller,
    // whose open words it points at (the frame over the first cell of the first open word).
    if (_userProgressService) {
        UserProgress& player = _userProgressService->UserProgress();
        platform::PreferenceStore* prefs = platform.Prefs;
        if (!player.IsTrainingComplete) {
            // Saved before the first screen shows, so the training is offered once per record.
            player.IsTrainingComplete = true;
            _userProgressService->Save();
            engine->OwnForScene(std::make_unique<TrainingController>(screen->TrainingView, progress))
                ->ShowFirstScreen();
        } else if (player.CountEndedLevels == HelpHintsAtCompletions && prefs &&
                   prefs->GetInt(HelpHintsShowedKey, 0) == 0) {
            engine->OwnForScene(std::make_unique<TrainingController>(screen->TrainingView, progress))
                ->ShowHintsScreen();
            prefs->SetInt(HelpHintsShowedKey, 1);
        }
    }
    // The settings panel; on the game screen it also restarts the level, hence the cells, the
    // progress controller and the record (through the level's settings).
    auto* levelSettings = engine->OwnForScene(std::make_unique<LevelSettings>(screen, &board->AllCells, progress, record));
    engine->OwnForScene(std::make_unique<SettingsController>(screen->SettingsView, levelSettings));
    // The completed-level panel: the same crossword again from scratch, or the next one.
    engine->OwnForScene(std::make_unique<CompletedPanelController>(screen->CompletedPanelView, screen,
                                                                   &board->AllCells, progress, _levelData,
                                                                   _staticDataService, _gameStateMachine));
    // The open-letter and open-word hints last: they take the input controller that the progress
    // controller made.
    engine->OwnForScene(std::make_unique<GameHintsController>(screen->GameHintsView, screen->HintsScreen, progress,
                                                              _userProgressService, fx));
    // Every controller is in place and the level can be played: the game loop takes over.
    if (_gameStateMachine) _gameStateMachine->Enter<GameLoopState>(_levelData);
}

}  // namespace game
