#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/LevelGen/CrosswordGrid.h"
#include "game/LevelGen/WordBank.h"

namespace game::LevelGen {

// Turns a finished grid into a level of the game's model:
//   - positions: X is the column counted from the leftmost letter (X = 0), Y is 0 on the top
//     row and falls by one per row downward, so the board centres the crossword;
//   - numbers as a printed crossword has them: starting cells in reading order (top row
//     first, left to right) get 1, 2, 3 ...; an across and a down word that start in one
//     cell share its number;
//   - Words ordered by number, the across word before the down word of a shared number;
//     cells created in the order those words first reach them, each cell object shared by
//     the level's list and the words through it; a cell's Number is that of the word that
//     starts in it (0 for none); every cell starts closed;
//   - a word's clue is clues[i] for the grid's word i when clues is given, else its entry's Clue.
class LevelBuilder {
public:
    static std::shared_ptr<LevelData> Build(const CrosswordGrid& grid, const std::vector<BankEntry>& entries,
                                            std::string levelName, std::string categoryName,
                                            const std::vector<std::string>& clues = {});
};

}  // namespace game::LevelGen
