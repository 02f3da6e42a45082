#pragma once

namespace game {

class GameHintsView;
class HintsView;
class GameProgressController;
class IUserProgressService;
class FXController;
class InputController;

// The open-letter and open-word hints. When the stock is too small, or nothing is left to
// open, the hints screen is shown instead and nothing is spent.
class GameHintsController {
public:
    static constexpr int LetterPrice = 1;
    static constexpr int WordPrice = 3;

    GameHintsController(GameHintsView* view, HintsView* hintsView, GameProgressController* progressController,
                        IUserProgressService* userProgress, FXController* fxController);

    // Types the correct letter (lower case) into the cursor cell.
    void OpenLetter();
    // Completes the selected word.
    void OpenWord();

private:
    void ShowHintsScreen();

    GameHintsView* _view;
    HintsView* _hintsView;
    GameProgressController* _progressController;
    IUserProgressService* _userProgress;
    InputController* _inputController;
    FXController* _fxController;
};

}  // namespace game
