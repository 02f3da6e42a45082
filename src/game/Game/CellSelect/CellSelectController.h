#pragma once
#include <memory>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"

namespace game {

class CellSelectView;
class CellView;
class GameProgressController;
class QuestionsController;
class WordData;

// Gives every board cell its look (idle, selected word, cursor, completed) and writes the
// selection state of the GameProgressController. Completed cells keep their look until the
// crossword is reset.
class CellSelectController {
public:
    using CellList = std::vector<std::shared_ptr<CellWithLetter>>;

    CellSelectController(CellSelectView* view, GameProgressController* progressController,
                         QuestionsController* questionsController);

    // The previous word back to idle, then cells become the selected word.
    void SelectLine(const CellList* cells);
    // The cell of cellView becomes the cursor.
    void SetCurrentCellOnSelect(CellView* cellView);
    // Repaints the word and moves the cursor, leaving SelectedCells as it is.
    void OnCellSelectPrint(CellView* cellView, const CellList* cells);
    void ResetSelectCellsToDefault(const CellList* cells);
    void SetSelectedCellsOnEnable(const CellList* cells);
    // The word's cells take the completed look, open and complete; a tap on one of them then
    // jumps to the crossing word. Ends the cursor.
    void SetCellsComplete(WordData* word);
    // Checking (the "show errors" setting): with enabled set, every cell that is not complete,
    // not the cursor, shows a wrong letter and lies in a word whose cells all show a letter
    // gets the error look (ErrorCell picture, red letter); cells that leave that state get
    // their usual look back. Run once a frame; with enabled clear it only undoes what it did.
    void RefreshErrorLook(bool enabled, const std::vector<std::shared_ptr<CellWithLetter>>& cells);
    // The number of the cursor cell in dark ink (readable on its orange), the others in the
    // numbers' usual colour. Run once a frame.
    void RefreshNumbers(const std::vector<std::shared_ptr<CellWithLetter>>& cells);
    static constexpr platform::Color NumberColor{0x4A / 255.0f, 0x50 / 255.0f, 0x78 / 255.0f, 1};
    static constexpr platform::Color CursorNumberColor{0x1F / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1};
    // Whether the cell is shown with the error look now.
    bool ShowsError(const CellWithLetter* cell) const;
    // The tap action of a completed cell.
    void CompletedCellListener(const std::shared_ptr<CellWithLetter>& cell, WordData* wordData);

private:
    CellSelectView* _view;
    GameProgressController* _progressController;
    QuestionsController* _questionsController;
    std::vector<std::shared_ptr<CellWithLetter>> _errorCells;
};

}  // namespace game
