#include "game/Game/Input/InputController.h"

#include "game/Data/DataExtensions.h"
#include "game/Data/StaticData/WordData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/CellSelect/CellSelectController.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/Keyboard/KeyboardController.h"
#include "platform/core/Log.h"
#include "platform/io/TextServices.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

using CellPtr = std::shared_ptr<CellWithLetter>;

// Keeps the board's letters for a later run once the entry is done, however it ends.
struct KeepOnExit {
    GameProgressController& progress;
    ~KeepOnExit() { progress.KeepLetters(); }
};

bool SamePosition(const CellPtr& a, const CellPtr& b) { return a && b && a->Position() == b->Position(); }

platform::TextLabel* LetterOf(const CellPtr& cell) {
    return cell && cell->CurrentView ? cell->CurrentView->Letter : nullptr;
}

void ClearCell(const CellPtr& cell) {
    if (auto* label = LetterOf(cell)) {
        label->text.clear();
        label->visible = false;
    }
}

}  // namespace

InputController::InputController(KeyboardController* keyboardController, CellSelectController* cellSelectController,
                                 GameProgressController* progressController)
    : _keyboardController(keyboardController),
      _cellSelectController(cellSelectController),
      _progressController(progressController) {
    if (!_keyboardController) return;
    _keyToken = _keyboardController->OnKeyDown.Add([this](const std::string& letter) { EnterLetters(letter); });
    _clearToken = _keyboardController->OnClearDown.Add([this] { ClearLetter(); });
}

InputController::~InputController() {
    if (!_keyboardController) return;
    _keyboardController->OnKeyDown.Remove(_keyToken);
    _keyboardController->OnClearDown.Remove(_clearToken);
}

void InputController::EnterLetters(const std::string& letter) {
    GameProgressController& progress = *_progressController;
    if (!progress.SelectedCells || progress.SelectedCells->empty() || !progress.SelectedCell) return;
    KeepOnExit keep{progress};
    const auto& cells = *progress.SelectedCells;
    const CellPtr selected = progress.SelectedCell;
    const CellPtr& last = cells.back();

    // The next cursor cell, chosen before writing: complete cells after the cursor are skipped;
    // when the rest of the word is complete the cursor stays.
    CellPtr next = DataExtensions::GetNextCell(cells, selected);
    while (next && next->isComplete) {
        if (SamePosition(next, last)) {
            next = selected;
            break;
        }
        next = DataExtensions::GetNextCell(cells, next);
        if (SamePosition(next, last)) {
            if (next->isComplete) next = selected;
            break;
        }
    }

    if (auto* label = LetterOf(selected)) {
        label->visible = true;
        label->text = letter;
    }
    MarkLettersIsComplete(selected->AcrossWordData);
    MarkLettersIsComplete(selected->DownWordData);

    // Completing the across word ends the cursor, so the down word is taken first.
    WordData* down = selected->DownWordData;
    const bool a = progress.CheckWordAndComplete(selected->AcrossWordData);
    const bool b = progress.CheckWordAndComplete(down);
    if (!progress.SelectedCells) return;
    if (a || b) return;  // the completion moved the selection on, or ended the level
    if (next && next->CurrentView) _cellSelectController->OnCellSelectPrint(next->CurrentView, progress.SelectedCells);
}

void InputController::MarkLettersIsComplete(WordData* word) {
    if (!word) return;
    for (const auto& cell : word->Cells) {
        if (!cell) continue;
        platform::TextLabel* label = LetterOf(cell);
        const std::string shown = label ? label->text : std::string();
        cell->IsOpen = platform::TextServices::EqualsIgnoreCase(shown, platform::TextServices::ToUtf8(cell->Letter));
        if (!cell->IsOpen) platform::Log("mark letter " + shown);
    }
}

void InputController::ClearLetter() {
    GameProgressController& progress = *_progressController;
    if (!progress.SelectedCells || progress.SelectedCells->empty() || !progress.SelectedCell) return;
    KeepOnExit keep{progress};
    const auto& cells = *progress.SelectedCells;
    const CellPtr selected = progress.SelectedCell;
    platform::TextLabel* label = LetterOf(selected);
    platform::Log(label ? label->text : std::string());

    // The last cell: a first press only clears it, the cursor stays.
    if (SamePosition(selected, cells.back()) && !isLastCellCleared) {
        if (label && !label->text.empty()) {
            isLastCellCleared = true;
            label->text.clear();
            label->visible = false;
            return;
        }
        isLastCellCleared = false;
    } else {
        isLastCellCleared = false;
    }

    // The previous cursor cell: complete cells before the cursor are skipped; when the start
    // of the word is complete the cursor stays.
    const CellPtr& first = cells.front();
    CellPtr prev = DataExtensions::GetPreviousCell(cells, selected);
    while (prev && prev->isComplete) {
        if (SamePosition(prev, first)) {
            prev = selected;
            break;
        }
        prev = DataExtensions::GetPreviousCell(cells, prev);
        if (SamePosition(prev, first)) {
            if (prev->isComplete) prev = selected;
            break;
        }
    }

    // An empty cursor cell: the erase goes to the previous cell.
    if (!label || !label->visible) ClearCell(prev);
    ClearCell(selected);

    WordData* word = progress.IsAcross ? selected->AcrossWordData : selected->DownWordData;
    if (!word && selected->CurrentView) word = progress.GetWord(selected->CurrentView);
    if (word && prev && prev->CurrentView) progress.SelectCell(prev->CurrentView, word);
}

}  // namespace game
