#include "game/Game/CellSelect/CellSelectController.h"

#include <algorithm>

#include "game/Data/StaticData/WordData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/CellSelect/CellSelectView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "platform/core/Log.h"
#include "platform/io/TextServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

const platform::Color kBlack{0, 0, 0, 1};
const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kErrorInk{0.70f, 0.10f, 0.18f, 1};  // #B31A2E on the error picture: 6.5:1

// The view of a model cell, when the screen still has it.
CellView* ViewOf(const std::shared_ptr<CellWithLetter>& cell) { return cell ? cell->CurrentView : nullptr; }

// Complete as seen through the cell's view (the same model cell).
bool ViewShowsComplete(CellView* view) { return view && view->CellWithLetter && view->CellWithLetter->isComplete; }

void SetPicture(CellView* view, const std::shared_ptr<platform::Sprite>& sprite) {
    if (view && view->Background) view->Background->sprite = sprite;
}

void SetLetterColor(CellView* view, const platform::Color& color) {
    if (view && view->Letter) view->Letter->color = color;
}

}  // namespace

CellSelectController::CellSelectController(CellSelectView* view, GameProgressController* progressController,
                                           QuestionsController* questionsController)
    : _view(view), _progressController(progressController), _questionsController(questionsController) {}

void CellSelectController::SelectLine(const CellList* cells) {
    ResetSelectCellsToDefault(_progressController->SelectedCells);
    _progressController->SelectedCells = cells;
    SetSelectedCellsOnEnable(cells);
}

void CellSelectController::SetCurrentCellOnSelect(CellView* cellView) {
    if (!cellView) return;
    _progressController->SelectedCell = cellView->CellWithLetter;
    SetPicture(cellView, _view ? _view->SelectedCell : nullptr);
    SetLetterColor(cellView, kWhite);
}

void CellSelectController::OnCellSelectPrint(CellView* cellView, const CellList* cells) {
    ResetSelectCellsToDefault(cells);
    SetSelectedCellsOnEnable(cells);
    SetCurrentCellOnSelect(cellView);
}

void CellSelectController::ResetSelectCellsToDefault(const CellList* cells) {
    if (!cells) return;
    for (const auto& cell : *cells) {
        CellView* view = ViewOf(cell);
        if (!view || ViewShowsComplete(view)) continue;
        SetPicture(view, _view ? _view->DisableCell : nullptr);
        SetLetterColor(view, kBlack);
    }
}

void CellSelectController::SetSelectedCellsOnEnable(const CellList* cells) {
    if (!cells) return;
    for (const auto& cell : *cells) {
        CellView* view = ViewOf(cell);
        if (!view) {
            platform::Log("exception " + (cell ? platform::TextServices::ToUtf8(cell->Letter) : std::string()));
            continue;
        }
        if (ViewShowsComplete(view)) continue;
        SetPicture(view, _view ? _view->EnableCell : nullptr);
    }
}

void CellSelectController::SetCellsComplete(WordData* word) {
    if (!word) return;
    for (const auto& cell : word->Cells) {
        if (!cell) continue;
        CellView* view = ViewOf(cell);
        SetPicture(view, _view ? _view->CompleteCell : nullptr);
        if (view && view->SelectButton) {
            view->SelectButton->onClick.RemoveAllListeners();
            std::shared_ptr<CellWithLetter> c = cell;
            view->SelectButton->onClick.Add([this, c, word] { CompletedCellListener(c, word); });
        }
        cell->IsOpen = true;
        cell->isComplete = true;
        if (view && view->Letter) {
            view->Letter->text = platform::TextServices::ToUtf8(platform::TextServices::ToLower(cell->Letter));
            view->Letter->color = kBlack;
            view->Letter->visible = true;
        }
    }
    if (auto& selected = _progressController->SelectedCell) SetLetterColor(ViewOf(selected), kBlack);
    _progressController->SelectedCell = nullptr;
}

void CellSelectController::CompletedCellListener(const std::shared_ptr<CellWithLetter>& cell, WordData* wordData) {
    if (!cell || !wordData) return;
    // The crossing word's first cell that still needs a letter, if any.
    auto firstToType = [](WordData* word) -> std::shared_ptr<CellWithLetter> {
        for (const auto& c : word->Cells)
            if (c && !c->isComplete && !c->IsOpen) return c;
        return nullptr;
    };
    if (cell->AcrossWordData && cell->AcrossWordData->Equals(wordData) && cell->DownWordData) {
        if (auto target = firstToType(cell->DownWordData); target && target->CurrentView) {
            _progressController->IsAcross = false;
            _progressController->SelectCell(target->CurrentView, cell->DownWordData);
        }
        return;
    }
    if (cell->DownWordData && cell->DownWordData->Equals(wordData) && cell->AcrossWordData) {
        if (auto target = firstToType(cell->AcrossWordData); target && target->CurrentView) {
            _progressController->IsAcross = true;
            _progressController->SelectCell(target->CurrentView, cell->AcrossWordData);
        }
    }
}

namespace {

bool ShowsLetter(const std::shared_ptr<CellWithLetter>& cell) {
    CellView* v = ViewOf(cell);
    return v && v->Letter && v->Letter->visible && !v->Letter->text.empty();
}

bool Filled(const WordData* word) {
    if (!word || word->Cells.empty()) return false;
    for (const auto& c : word->Cells)
        if (!ShowsLetter(c)) return false;
    return true;
}

}  // namespace

void CellSelectController::RefreshErrorLook(bool enabled, const std::vector<std::shared_ptr<CellWithLetter>>& cells) {
    std::vector<std::shared_ptr<CellWithLetter>> wrong;
    if (enabled)
        for (const auto& cell : cells) {
            if (!cell || cell->isComplete || cell == _progressController->SelectedCell || !ShowsLetter(cell)) continue;
            if (platform::TextServices::EqualsIgnoreCase(cell->CurrentView->Letter->text,
                                                         platform::TextServices::ToUtf8(cell->Letter)))
                continue;
            if (Filled(cell->AcrossWordData) || Filled(cell->DownWordData)) wrong.push_back(cell);
        }
    // Cells that are right again, or no longer in a filled word: their usual look.
    const CellList* selected = _progressController->SelectedCells;
    for (const auto& cell : _errorCells) {
        if (std::find(wrong.begin(), wrong.end(), cell) != wrong.end()) continue;
        CellView* v = ViewOf(cell);
        if (!v || ViewShowsComplete(v)) continue;
        if (cell == _progressController->SelectedCell) {
            SetPicture(v, _view ? _view->SelectedCell : nullptr);
            SetLetterColor(v, kWhite);
        } else if (selected && std::find(selected->begin(), selected->end(), cell) != selected->end()) {
            SetPicture(v, _view ? _view->EnableCell : nullptr);
            SetLetterColor(v, kBlack);
        } else {
            SetPicture(v, _view ? _view->DisableCell : nullptr);
            SetLetterColor(v, kBlack);
        }
    }
    for (const auto& cell : wrong) {
        CellView* v = ViewOf(cell);
        if (_view && _view->ErrorCell) SetPicture(v, _view->ErrorCell);
        SetLetterColor(v, kErrorInk);
    }
    _errorCells = std::move(wrong);
}

void CellSelectController::RefreshNumbers(const std::vector<std::shared_ptr<CellWithLetter>>& cells) {
    for (const auto& cell : cells) {
        CellView* v = ViewOf(cell);
        if (!v || !v->Number) continue;
        v->Number->color = cell == _progressController->SelectedCell ? CursorNumberColor : NumberColor;
    }
}

bool CellSelectController::ShowsError(const CellWithLetter* cell) const {
    for (const auto& c : _errorCells)
        if (c.get() == cell) return true;
    return false;
}

}  // namespace game
