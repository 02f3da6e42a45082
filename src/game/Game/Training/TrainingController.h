#pragma once
#include <cstdint>
#include <vector>

namespace game {

class TrainingView;
class TrainingPanelView;
class GameProgressController;

// Runs the training overlay over the game screen. Bringing a layer to the front adds 10 to
// its drawing order and sending it back takes 10 off. A screen sends back only what it brought
// forward, so the game screen's drawing order is exactly the layout's again once the training
// ends, whichever way it ends.
class TrainingController {
public:
    static constexpr int FrontStep = 10;

    TrainingController(TrainingView* view, GameProgressController* gameProgressController);

    void SubscribeButtons();
    // The whole sequence from screen 0, with the Cell frame over the first cell of the first
    // open word.
    void ShowFirstScreen();
    // Only the hints screen (the last one).
    void ShowHintsScreen();
    void NextScreen();
    void CloseTraining();

    std::int32_t currentScreenIndex = 0;

private:
    void BringToFront(TrainingPanelView* screen);
    void SendBack(TrainingPanelView* screen);

    TrainingView* _view;
    GameProgressController* _gameProgressController;
    std::vector<TrainingPanelView*> _raised;  // screens whose layers are in front now
};

}  // namespace game
