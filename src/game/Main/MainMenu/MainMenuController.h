#pragma once
#include <memory>
#include <string>

#include "game/Data/StaticData/LevelData.h"

namespace platform {
struct PlatformServices;
}

namespace game {

class MainMenuView;
class IStaticDataService;
class IScreenFlow;
class IUserProgressService;

// The main menu: the continue panel (the level last started, or the first classic level),
// the three collection buttons with their progress, padlocks, locked messages and unlock
// rules, and the first-run opening of the default levels. Builds everything in its
// constructor; owned by its screen (Engine::OwnForScene).
//
// A stored "CurrentLevel" that names no level of its collection (a library that changed, a
// damaged value) is treated as no stored level: the panel offers the first classic level
// with the start caption.
class MainMenuController {
public:
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr const char* StartCaption = "Начать";
    static constexpr const char* ContinueCaption = "Продолжить";
    static constexpr const char* FiguredLockedText =
        "Фигурные кроссворды\n откроются после завершения\n 50 классических.";
    static constexpr const char* ThematicLockedText =
        "Тематические кроссворды\n откроются после завершения\n 20 классических.";
    static constexpr int DefaultOpenLevels = 3;
    // Shown over the menu while the player's progress cannot be stored (a read-only or failing
    // data file): the object's name and its text.
    static constexpr const char* StorageNoticeName = "StorageNotice";
    static constexpr const char* StorageNoticeText = "Прогресс не сохраняется: файл данных недоступен";

    MainMenuController(MainMenuView* menuView, IStaticDataService* staticDataService, IScreenFlow* screenFlow,
                       IUserProgressService* userProgressService, const platform::PlatformServices& platform);

    void SetDefaultLevels();
    void GetLastLevelData();
    void FillLastCompletedPanel();
    void FillCategoryButtons();
    void SetCategoryButtonsListeners();
    void UnlockThematic();
    void UnlockFigured();
    void StartLevel(const std::shared_ptr<LevelData>& data);
    void LoadCategory(const std::string& categoryName);
    void LoadThematicScreen();
    // Adds the storage notice to the menu when the preference store cannot keep what is saved.
    void ShowStorageNotice();

    const std::shared_ptr<LevelData>& LastCrosswordData() const { return _lastCrosswordData; }
    bool IsFirstRun() const { return isFirstRun; }

private:
    // Loads the classic list into the library's classic slot unless it is there already.
    void EnsureClassicLoaded();
    std::shared_ptr<LevelData> FirstClassicLevel();
    // The first level named name in list, or null.
    static std::shared_ptr<LevelData> Find(const LevelList& list, const std::string& name);
    // The first classic level, offered with the start caption.
    void FallBackToFirstLevel();

    MainMenuView* _menuView;
    IStaticDataService* _staticDataService;
    std::shared_ptr<LevelData> _lastCrosswordData;
    IScreenFlow* _screenFlow;
    bool isFirstRun = false;
    IUserProgressService* _userProgressService;
    const platform::PlatformServices& _platform;
};

}  // namespace game
