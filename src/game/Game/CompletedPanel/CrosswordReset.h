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
// settings panel (LevelSettings::ResetCrossword calls Reset with the settings panel):
//   1. the record's completed words emptied; 2. every word unsolved again, by clue number;
//   3. the record not complete, time 0 (IsCompletedOnce and IsOpen kept); 4. every cell
//   closed, its button shown, its letter emptied; 5. cells prepared for play again (idle look,
//   taps, numbers); 6. the record saved and the kept typed letters removed; 7. the keyboard shown; 8. panelToHide hidden;
//   9. the first word selected as at the start of a level.
// The clue panel's word index, the erase flag, the player's counters and any statistics
// screen still shown are left as they are. Null arguments are skipped step by step.
class CrosswordReset {
public:
    static void Reset(GameScreen* gameScreen, const std::vector<CellView*>& allCells,
                      GameProgressController* gameProgressController, LevelProgressData* levelProgress,
                      platform::GameObject* panelToHide);
};

}  // namespace game
