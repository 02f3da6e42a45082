#pragma once
#include <memory>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"

namespace game {

class BoardFieldView;
class CellView;
class LevelProgressData;

// Builds the board of a level: one copy of the cell template per letter cell, inside
// TestBoard, sized to fit it. The cell views belong to the screen; AllCells only lists them.
class BoardFieldController {
public:
    // Largest cell size and the share of a cell by which neighbours overlap are fixed by
    // the board's look: a cell is at most 60 * 0.9 * 1.1 units, placed 0.9 of its size apart.
    static constexpr float MaxFit = 60.0f;

    BoardFieldController(BoardFieldView* view, LevelProgressData* levelData);

    // Builds the cell views of levelData->Level->CellsWithLetter. Once per controller.
    void FillBoard(LevelProgressData* levelData);
    // The largest X or Y among the cells, never below 0.
    static float GetMaxValue(const std::vector<std::shared_ptr<CellWithLetter>>& cells);

    // One per letter cell, in the order of the level's CellsWithLetter.
    std::vector<CellView*> AllCells;

private:
    BoardFieldView* _view;
};

}  // namespace game
