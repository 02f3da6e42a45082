#pragma once
#include <memory>
#include <vector>

namespace game {

class CompletedPanelView;
class GameScreen;
class CellView;
class GameProgressController;
class LevelProgressData;
class IStaticDataService;
class IScreenFlow;

// The completed-level panel: play the same crossword again from scratch, or the next one.
class CompletedPanelController {
public:
    // Binds Reset and NextCrossword.
    CompletedPanelController(CompletedPanelView* view, GameScreen* gameScreen, const std::vector<CellView*>* allCells,
                             GameProgressController* gameProgressController,
                             std::shared_ptr<LevelProgressData> levelProgress, IStaticDataService* staticDataService,
                             IScreenFlow* screenFlow);

    // The crossword reset; hides this panel.
    void ResetCrossword();
    // The following level of the list; after the last one, the levels screen of the collection.
    void LoadNextLevel();

private:
    CompletedPanelView* _view;
    GameScreen* _gameScreen;
    const std::vector<CellView*>* _allCells;
    GameProgressController* _gameProgressController;
    std::shared_ptr<LevelProgressData> _levelProgress;
    IStaticDataService* _staticDataService;
    IScreenFlow* _screenFlow;
};

}  // namespace game
