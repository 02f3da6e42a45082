#pragma once
#include <memory>

#include "game/Flow/StateMachine/IPayloadState.h"

namespace platform {
class Engine;
class GameObject;
}

namespace game {

class GameStateMachine;
class IAssetManagerService;
class ISceneLoadService;
class IUserProgressService;
class IBackgroundService;
class IStaticDataService;
class ICoroutineRunner;
class LevelData;
class LevelProgressData;
class GameScreen;

// Opens a level (payload: std::shared_ptr<LevelData>): asks for an interstitial when one is
// due, wraps the level in its progress record, loads the scene "Game" (always, so the next
// level gets a fresh screen), then builds the game screen from "Huds/GameHud", constructs its
// controllers in their fixed order and enters GameLoopState with the record.
//
// The controllers are owned by the scene (Engine::OwnForScene): they end with the next scene
// load, before the screen's objects go.
class LoadLevelState : public IPayloadState {
public:
    static constexpr const char* SceneName = "Game";
    static constexpr const char* HelpHintsShowedKey = "isHelpHintsShowed";
    // The hints help of the training is shown on the game screen built at this many completions.
    static constexpr int HelpHintsAtCompletions = 3;

    // engine: what a state built without a machine (as a test builds one) builds its screen on;
    // with a machine, the machine's engine is used.
    LoadLevelState(GameStateMachine* gameStateMachine, IAssetManagerService* assetManagerService,
                   ISceneLoadService* sceneLoadService, IUserProgressService* userProgressService,
                   IBackgroundService* backgroundService, IStaticDataService* staticDataService,
                   ICoroutineRunner* coroutineRunner, platform::Engine* engine = nullptr);

    // A payload that is not a level leaves nothing to open: a log line, nothing else.
    void Enter(std::any payload) override;
    // Builds the game screen for the level of the last Enter; then enters GameLoopState.
    void OnSceneLoaded();
    void Exit() override {}

    // The record of the level being opened.
    const std::shared_ptr<LevelProgressData>& LevelRecord() const { return _levelData; }
    // The screen built by the last OnSceneLoaded (null before, or when it could not be built).
    GameScreen* Screen() const { return _screen; }

private:
    GameStateMachine* _gameStateMachine;
    IAssetManagerService* _assetManagerService;
    ISceneLoadService* _sceneLoadService;
    IUserProgressService* _userProgressService;
    IBackgroundService* _backgroundService;
    IStaticDataService* _staticDataService;
    ICoroutineRunner* _coroutineRunner;
    platform::Engine* _engine;  // built on when there is no machine (a state built on its own)
    // Despite its name, the level's progress record; its Level is the LevelData.
    std::shared_ptr<LevelProgressData> _levelData;
    GameScreen* _screen = nullptr;
};

}  // namespace game
