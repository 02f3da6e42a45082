#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "platform/core/Routine.h"

namespace platform {
struct PlatformServices;
class Button;
}

namespace game {

class LevelsView;
class IStaticDataService;
class IScreenFlow;
class IUserProgressService;
class OpenLevelController;
class LevelProgressData;
class ViewItemExample;
class ICoroutineRunner;

// The levels screen of one collection or theme: every level of the library's current list as
// a panel of the virtualised list (filled here, by FillPanel, as the list shows panels), the
// snap to the level last started, the hide-completed switch with its stored setting, and back
// navigation. Everything happens in the constructor and in click actions. Owned by its screen
// (Engine::OwnForScene).
class LevelsScreenController {
public:
    static constexpr const char* HideCompleteLevelsKey = "isHideCompleteLevels";
    static constexpr const char* CurrentLevelKey = "CurrentLevel";

    LevelsScreenController(LevelsView* view, IStaticDataService* staticDataService, IScreenFlow* screenFlow,
                           IUserProgressService* userProgressService, std::string categoryName,
                           ICoroutineRunner* coroutineRunner, const platform::PlatformServices& platform);
    ~LevelsScreenController();
    LevelsScreenController(const LevelsScreenController&) = delete;
    LevelsScreenController& operator=(const LevelsScreenController&) = delete;

    void InitialPanels();
    void SnapToCurrLevel();
    platform::Routine CheckSwitchCompletedLevels();
    void SwitchCompetedLevels();
    void Back();
    void FillPanel(ViewItemExample* newPanel, const std::shared_ptr<LevelData>& levelData);
    void StartLevel(const std::shared_ptr<LevelData>& data);

    // The Russian caption of a collection or theme key (ThemeStrings::CollectionCaption).
    static std::string CollectionCaption(const std::string& key);

    // The percentage a panel shows for done of total words: 100 once every word is solved,
    // otherwise (100 / total) * done in integer arithmetic.
    static int ComplitedPercent(int done, int total);

    bool IsHideCompleteLevels() const { return isHideCompleteLevels; }
    const std::vector<std::shared_ptr<LevelProgressData>>& CompletedLevelPanels() const {
        return _completedLevelPanels;
    }
    OpenLevelController* OpenLevel() const { return _openLevelController.get(); }

private:
    // The completed-levels filter: keeps a level unless a filled panel showed it complete.
    bool IsNotCompletedPanel(const std::shared_ptr<LevelData>& level) const;
    void AddCompletedFilter();

    LevelsView* _view;
    IStaticDataService* _staticDataService;
    IScreenFlow* _screenFlow;
    IUserProgressService* _userProgressService;
    std::unique_ptr<OpenLevelController> _openLevelController;
    LevelList _currCrosswords;
    std::vector<std::shared_ptr<LevelProgressData>> _completedLevelPanels;
    bool isHideCompleteLevels = false;
    platform::Button* _currentThemeButton = nullptr;
    std::string _categoryName;
    ICoroutineRunner* _coroutineRunner;
    // Expires with the controller: the switch routine runs on the long-lived runner.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    const platform::PlatformServices& _platform;
};

}  // namespace game
