#include "game/Game/Questions/QuestionsController.h"

#include "game/Data/StaticData/WordData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/Game/Questions/TextTruncExt.h"
#include "platform/io/TextServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectLayout.h"
#include "platform/core/Engine.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Data/StaticData/LevelData.h"

#include <algorithm>
#include <vector>

namespace game {

QuestionsController::QuestionsController(QuestionsView* view, GameProgressController* progressController)
    : _view(view), _progressController(progressController) {
    if (!_view) return;
    if (_view->Zoom) _view->Zoom->onClick.Add([this] { ShowZoomScreen(); });
    if (_view->RightSwitch) _view->RightSwitch->onClick.Add([this] { NextWord(); });
    if (_view->LeftSwitch) _view->LeftSwitch->onClick.Add([this] { PreviousWord(); });
    if (_view->List) _view->List->onClick.Add([this] { ShowClueList(); });
}

bool QuestionsController::IsAcrossWord(const WordData& word) {
    if (word.Cells.empty() || !word.Cells.front()) return false;
    return word.Cells.front()->AcrossWordData == &word;
}

std::string QuestionsController::ClueLineText(const WordData& word) {
    const std::size_t n = word.Cells.size();
    const std::size_t tens = n % 100, ones = n % 10;
    const char* letters = (tens >= 11 && tens <= 14) ? "букв" : ones == 1 ? "буква" : (ones >= 2 && ones <= 4) ? "буквы" : "букв";
    return std::to_string(word.Number) + (IsAcrossWord(word) ? " по горизонтали" : " по вертикали") + " · " +
           std::to_string(n) + " " + letters;
}

void QuestionsController::SetClueLine(const WordData* word) {
    if (!_view || !_view->ClueLine) return;
    _view->ClueLine->text = word ? ClueLineText(*word) : std::string();
}

void QuestionsController::ShowClueList() {
    if (!_view || !_view->ClueListScreen) return;
    _view->ClueListScreen->SetActive(true);
    platform::GameObject* content = _view->ClueListContent;
    platform::Engine* engine = content ? content->engine() : nullptr;
    if (!content || !engine) return;
    std::vector<platform::GameObject*> old;
    for (auto& child : content->children())
        if (!child->IsDestroyed()) old.push_back(child.get());
    for (platform::GameObject* child : old) engine->Destroy(child);
    const auto& level = _progressController->LevelData();
    if (!level || !level->Level) return;
    std::vector<WordData*> across, down;
    for (const auto& w : level->Level->Words)
        if (w) (IsAcrossWord(*w) ? across : down).push_back(w.get());
    auto byNumber = [](const WordData* a, const WordData* b) { return a->Number < b->Number; };
    std::stable_sort(across.begin(), across.end(), byNumber);
    std::stable_sort(down.begin(), down.end(), byNumber);
    const auto& open = _progressController->ClosedWords;
    auto addSection = [&](const char* title, const std::vector<WordData*>& words) {
        if (words.empty()) return;
        if (_view->ClueHeaderTemplate) {
            platform::GameObject* header = engine->Instantiate(*_view->ClueHeaderTemplate, content);
            header->SetName(std::string("Header") + (&words == &across ? "Across" : "Down"));
            if (auto* label = header->GetComponentInChildren<platform::TextLabel>()) label->text = title;
        }
        if (!_view->ClueRowTemplate) return;
        for (WordData* word : words) {
            platform::GameObject* row = engine->Instantiate(*_view->ClueRowTemplate, content);
            const bool solved = std::find(open.begin(), open.end(), word) == open.end();
            row->SetName("Clue_" + std::to_string(word->Number) + (IsAcrossWord(*word) ? "_across" : "_down"));
            platform::TextLabel* text = nullptr;
            for (auto& child : row->children()) {
                if (child->name() == "Number")
                    if (auto* l = child->GetComponent<platform::TextLabel>()) l->text = std::to_string(word->Number);
                if (child->name() == "Text") text = child->GetComponent<platform::TextLabel>();
                if (child->name() == "Solved") child->SetActive(solved);
            }
            if (text) {
                text->text = StripLengthHints(word->Description);
                if (solved) text->color = platform::Color{0.37f, 0.39f, 0.53f, 1};  // the muted ink
                // The row grows with a clue that needs more than one line.
                platform::LayoutSubtree(*row);
                const float needed = text->PreferredHeight() + 24;
                if (auto* element = row->GetComponent<platform::LayoutElement>())
                    element->preferredHeight = std::max(element->preferredHeight, needed);
            }
            if (auto* button = row->GetComponent<platform::Button>())
                button->onClick.Add([this, word] { ChooseFromList(word); });
        }
    };
    addSection("По горизонтали", across);
    addSection("По вертикали", down);
}

void QuestionsController::ChooseFromList(WordData* word) {
    if (_view && _view->ClueListScreen) _view->ClueListScreen->SetActive(false);
    auto& open = _progressController->ClosedWords;
    if (!word || std::find(open.begin(), open.end(), word) == open.end()) return;  // solved: only closes
    _progressController->SelectWordWithoutTap(word);
    // The direction of the word chosen, so that a tap or the word hint follows it.
    if (_progressController->SelectedCells == &word->Cells) _progressController->IsAcross = IsAcrossWord(*word);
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
