#pragma once
#include <memory>

#include "game/Data/StaticData/LevelData.h"

namespace game {

class OpenLevelView;
class LevelsView;
class IUserProgressService;

// The open-level dialog: offers a locked level for Price hints. Confirming with enough hints
// spends them, stores the level as open, hides the dialog and rebuilds the level's panel in
// the list; with fewer hints it does nothing. Owned by the levels screen controller.
class OpenLevelController {
public:
    static constexpr int Price = 3;

    // Appends OpenLevel to view->OpenNow.
    OpenLevelController(OpenLevelView* view, LevelsView* levelsView, IUserProgressService* userProgressService);

    // Remembers the level (the very object the list holds) and shows the dialog.
    void ShowScreen(std::shared_ptr<LevelData> levelData);
    void OpenLevel();

    const std::shared_ptr<LevelData>& Level() const { return _levelData; }

private:
    OpenLevelView* _view;
    LevelsView* _levelsView;
    IUserProgressService* _userProgressService;
    std::shared_ptr<LevelData> _levelData;
};

}  // namespace game
