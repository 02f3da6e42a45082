#pragma once
#include <vector>

namespace game {

class GameScreen;
class SettingsView;
class CellView;
class GameProgressController;
class LevelProgressData;

// The settings panel of one screen: sound switch, rating prompt, support mail, community pages,
// privacy policy, and on the game screen the crossword reset. Outside the game screen the
// game screen, cells, progress controller and level record are null. Links open through the
// platform's link opener (Config/Links). Owned by its screen.
class SettingsController {
public:
    SettingsController(GameScreen* gameScreen, SettingsView* view, const std::vector<CellView*>* allCells,
                       GameProgressController* gameProgressController, LevelProgressData* levelProgress);

    void SwitchSounds();
    // The game screen's checking setting: on to off and back (stored, applied at once).
    void SwitchErrors();
    // Shows the run's rating prompt at once, whatever its schedule says.
    void RateUs();
    void SendMessage();
    void VK();
    void OK();
    void OpenPolitics();
    // Clears the level's letters, words and time, saves, hides the panel and selects as at
    // the start of the level (game screen only; does nothing without the game parts).
    void ResetCrossword();

private:
    GameScreen* _gameScreen;
    SettingsView* _view;
    const std::vector<CellView*>* _allCells;
    GameProgressController* _gameProgressController;
    LevelProgressData* _levelProgress;
};

}  // namespace game
