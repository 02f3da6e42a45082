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

    // Every fault of one level, as readable lines; empty when the level keeps the rules.
    static std::vector<std::string> Faults(const LevelData& level, const Limits& limits);
};

}  // namespace game::LevelGen
