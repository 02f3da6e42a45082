#pragma once
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

class GameScreen;
class CellView;
class GameProgressController;
class LevelProgressData;

// The crossword reset of the game screen, shared by the completed-level panel and the
// settings panel (LevelSettings::ResetCrossword calls Reset with the settings panel). In this
// order: the record's completed words are emptied and every word is unsolved again, by clue
// number; the record is not complete and its time is 0 (IsCompletedOnce and IsOpen kept);
// every cell is closed, its button shown and its letter emptied; the cells are prepared for
// play again (idle look, taps, numbers); the record is saved and the kept typed letters are
// removed; the keyboard shows and panelToHide hides; the first word is selected as at the
// start of a level.
// The clue panel's word index, the erase flag, the player's counters and any statistics
// screen still shown are left as they are. Null arguments are skipped step by step.
class CrosswordReset {
public:
    static void Reset(GameScreen* gameScreen, const std::vector<CellView*>& allCells,
                      GameProgressController* gameProgressController, LevelProgressData* levelProgress,
                      platform::GameObject* panelToHide);
};

}  // namespace game
