#include "game/Game/Questions/QuestionsController.h"

#include "game/Data/StaticData/WordData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/TextTruncExt.h"
#include "platform/io/TextServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

QuestionsController::QuestionsController(QuestionsView* view, GameProgressController* progressController)
    : _view(view), _progressController(progressController) {
    if (!_view) return;
    if (_view->Zoom) _view->Zoom->onClick.Add([this] { ShowZoomScreen(); });
    if (_view->RightSwitch) _view->RightSwitch->onClick.Add([this] { NextWord(); });
    if (_view->LeftSwitch) _view->LeftSwitch->onClick.Add([this] { PreviousWord(); });
}

std::string QuestionsController::StripLengthHints(const std::string& text) {
    return platform::TextServices::RemoveMatches(text, "\\(\\d+\\)");
}

void QuestionsController::SetQuestionText(const std::string& text) {
    if (!_view || !_view->QuestionText) return;
    TextTruncExt* label = _view->QuestionText;
    label->updatedText.clear();
    std::string fullText = StripLengthHints(text);
    label->fullText = fullText;
    label->text = std::move(fullText);
}

void QuestionsController::ShowZoomScreen() {
    if (!_view) return;
    if (_view->ZoomScreen) _view->ZoomScreen->SetActive(true);
    if (_view->ZoomText && _view->QuestionText) _view->ZoomText->text = _view->QuestionText->fullText;
}

void QuestionsController::NextWord() { SwitchWord(1); }
void QuestionsController::PreviousWord() { SwitchWord(-1); }

void QuestionsController::SwitchWord(int index) {
    const int n = static_cast<int>(_progressController->ClosedWords.size());
    if (n == 0) return;  // nothing left to switch to
    // The remainder takes the dividend's sign; a negative one wraps to the last word.
    currentIndexWord = (currentIndexWord + index) % n;
    if (currentIndexWord < 0) currentIndexWord = n - 1;
    WordData* word = _progressController->ClosedWords[static_cast<std::size_t>(currentIndexWord)];
    _progressController->SelectWordWithoutTap(word);
}

void QuestionsController::NexValid(int completedWordIndex) {
    currentIndexWord = completedWordIndex;
    if (currentIndexWord >= static_cast<int>(_progressController->ClosedWords.size())) currentIndexWord = 0;
    SwitchWord(0);
}

int QuestionsController::GetLetterIndex() const {
    const auto& words = _progressController->ClosedWords;
    if (currentIndexWord < 0 || currentIndexWord >= static_cast<int>(words.size())) return -1;
    const auto& cells = words[static_cast<std::size_t>(currentIndexWord)]->Cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && !cells[i]->IsOpen) return static_cast<int>(i);
    return -1;
}

bool QuestionsController::GetAcross(WordData* wordData) const { return _progressController->GetAcross(wordData); }

}  // namespace game
