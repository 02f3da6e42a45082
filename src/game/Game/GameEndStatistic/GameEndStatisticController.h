#pragma once
#include <memory>
#include <string>

#include "game/Data/StaticData/LevelData.h"

namespace platform {
struct PlatformServices;
}

namespace game {

class GameScreen;
class GameEndStatisticView;
class IUserProgressService;
class IStaticDataService;
class IScreenFlow;
class LevelProgressData;
class FXController;
class CustomTime;

// The end of a level: the statistics screen with the solving time, 5 hints on a first solve
// (5 more for a rewarded advert), the next locked level of the list unlocked and the
// following level remembered for the main menu ("CurrentLevel").
//
// Each showing of a statistics screen sets its buttons' run-time actions afresh, so a press
// never runs an action twice however often a screen is shown.
class GameEndStatisticController {
public:
    static constexpr int FirstSolveHints = 5;
    static constexpr int RewardHints = 5;
    static constexpr const char* CurrentLevelKey = "CurrentLevel";

    GameEndStatisticController(GameScreen* gameScreen, GameEndStatisticView* view,
                               GameEndStatisticView* restartedView, IUserProgressService* progressService,
                               IStaticDataService* staticDataService, IScreenFlow* screenFlow,
                               std::shared_ptr<LevelProgressData> level, FXController* fxController,
                               const platform::PlatformServices& platform);
    ~GameEndStatisticController();
    GameEndStatisticController(const GameEndStatisticController&) = delete;
    GameEndStatisticController& operator=(const GameEndStatisticController&) = delete;

    // Called when the last word is completed, before the record's complete flags are set.
    void ShowEndGameScreen();
    // Unlocks the first locked level of the current list.
    void OpenNextLevel();
    void FillEndGameScreen(GameEndStatisticView* view);
    void WatchAd();
    void OnRewarded();
    // The following level of the list; after the last one, the levels screen of the level's
    // collection.
    void LoadNextLevel();
    void ExitToMain();

    // "05:07", "1:02:03", "Days: 2 \n05:07".
    static std::string FormatTime(const CustomTime& time);

    // The level after level in list, or null when level is the last (or not in the list).
    // The level is found as the same object, else by LevelName.
    static std::shared_ptr<LevelData> NextLevelOf(const LevelList& list, const LevelData* level);
    // Enters the next level of the list, or the levels screen of the level's collection after
    // the last one. Shared with the completed-level panel.
    static void EnterNextLevel(IScreenFlow* screenFlow, IStaticDataService* staticDataService,
                               const LevelData* level);

private:
    void BindButtons(GameEndStatisticView* view, bool withAdvert);

    GameScreen* _gameScreen;
    GameEndStatisticView* _view;
    GameEndStatisticView* _restartedView;
    IUserProgressService* _progressService;
    IStaticDataService* _staticDataService;
    IScreenFlow* _screenFlow;
    std::shared_ptr<LevelProgressData> _level;
    FXController* _fxController;
    const platform::PlatformServices& _platform;
    // Expires with the controller; the advert's reward may arrive after the screen is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
