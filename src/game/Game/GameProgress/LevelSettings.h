#pragma once
#include <vector>

#include "game/Side/Settings/ILevelSettings.h"

namespace game {

class GameScreen;
class CellView;
class GameProgressController;
class LevelProgressData;

// The game screen's side of its settings panel: the checking setting of the progress
// controller and the crossword reset (CrosswordReset). Owned by the scene, like the panel.
class LevelSettings : public ILevelSettings {
public:
    LevelSettings(GameScreen* gameScreen, const std::vector<CellView*>* allCells,
                  GameProgressController* gameProgressController, LevelProgressData* levelProgress);

    bool ShowErrors() const override;
    void SetShowErrors(bool on) override;
    // Does nothing without the screen, the progress controller or the level record.
    void ResetCrossword(platform::GameObject* panelToHide) override;

private:
    GameScreen* _gameScreen;
    const std::vector<CellView*>* _allCells;
    GameProgressController* _gameProgressController;
    LevelProgressData* _levelProgress;
};

}  // namespace game
