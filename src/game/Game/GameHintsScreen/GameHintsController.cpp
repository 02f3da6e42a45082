#include "game/Game/GameHintsScreen/GameHintsController.h"

#include "game/Data/StaticData/WordData.h"
#include "game/Game/GameHintsScreen/GameHintsView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/Input/InputController.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Side/Hints/HintsView.h"
#include "platform/io/TextServices.h"
#include "platform/ui/Button.h"

namespace game {

GameHintsController::GameHintsController(GameHintsView* view, HintsView* hintsView,
                                         GameProgressController* progressController,
                                         IUserProgressService* userProgress, FXController* fxController)
    : _view(view),
      _hintsView(hintsView),
      _progressController(progressController),
      _userProgress(userProgress),
      _inputController(progressController ? progressController->InputController.get() : nullptr),
      _fxController(fxController) {
    if (!_view) return;
    if (_view->OpenLetter) {
        _view->OpenLetter->onClick.RemoveAllListeners();
        _view->OpenLetter->onClick.Add([this] { OpenLetter(); });
    }
    if (_view->OpenWord) {
        _view->OpenWord->onClick.RemoveAllListeners();
        _view->OpenWord->onClick.Add([this] { OpenWord(); });
    }
}

void GameHintsController::ShowHintsScreen() {
    if (_hintsView) _hintsView->gameObject()->SetActive(true);
}

void GameHintsController::OpenLetter() {
    if (!_userProgress || !_progressController) return;
    GameProgressController& progress = *_progressController;
    if (_userProgress->UserProgress().HintsNumber < LetterPrice || progress.ClosedWords.empty()) {
        ShowHintsScreen();
        return;
    }
    _userProgress->ReduceHints(LetterPrice);
    if (!progress.SelectedCells) progress.SelectFirstWord();
    // The selection can come out empty only when the first word completed at once (every
    // letter of it was on the board); the hint then went into that word.
    if (!progress.SelectedCell || !_inputController) return;
    const std::shared_ptr<CellWithLetter> opened = progress.SelectedCell;
    _inputController->EnterLetters(
        platform::TextServices::ToUtf8(platform::TextServices::ToLower(progress.SelectedCell->Letter)));
    progress.MarkOpenedLetter(opened.get());
}

void GameHintsController::OpenWord() {
    if (!_userProgress || !_progressController) return;
    GameProgressController& progress = *_progressController;
    if (_userProgress->UserProgress().HintsNumber < WordPrice || progress.ClosedWords.empty()) {
        ShowHintsScreen();
        return;
    }
    _userProgress->ReduceHints(WordPrice);
    // Nothing selected (only after a failed selection): the word opened is the one the
    // open-letter hint would select, the first unsolved word.
    if (!progress.SelectedCells || progress.SelectedCells->empty()) {
        progress.SelectFirstWord();
        if (!progress.SelectedCells || progress.SelectedCells->empty()) return;
    }
    const auto& first = progress.SelectedCells->front();
    if (!first) return;
    WordData* word = progress.IsAcross ? first->AcrossWordData : first->DownWordData;
    if (!word) word = progress.IsAcross ? first->DownWordData : first->AcrossWordData;
    progress.CompleteWord(word);
}

}  // namespace game
