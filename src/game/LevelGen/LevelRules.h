#pragma once
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"

namespace game::LevelGen {

// The rules every playable level keeps, whoever made it (the generator, an import, a hand
// edit): cells of keyboard capitals, straight words that spell their answers, no stray runs,
// one connected grid where every word crosses another, printed-crossword numbering, the board's
// placement and size, and fair clues.
class LevelRules {
public:
    struct Limits {
        int MinWords = 1;
        int MaxWords = 1000;
    };

    // The smallest box of grid positions that holds every letter cell; all zero for no cells.
    struct Box {
        int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
        int Width() const { return MaxX - MinX + 1; }
        int Height() const { return MaxY - MinY + 1; }
    };
    static Box BoxOf(const LevelData& level);

    // Every fault of one level, as readable lines; empty when the level keeps the rules.
    static std::vector<std::string> Faults(const LevelData& level, const Limits& limits);
};

}  // namespace game::LevelGen
