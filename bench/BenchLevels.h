#pragma once
// Made-up levels for the benchmarks: a level of twelve six-letter words stacked two rows apart,
// the same shape whatever the list's size, so a figure changes with the count alone.
#include <memory>
#include <string>

#include "game/Data/StaticData/LevelData.h"

namespace bench_levels {

inline std::shared_ptr<game::LevelData> MakeLevel(const std::string& name, const std::string& category) {
    using namespace game;
    auto level = std::make_shared<LevelData>(name);
    level->CategoryName = category;
    for (int w = 0; w < 12; ++w) {
        auto word = std::make_shared<WordData>("СЛОВО" + std::to_string(w));
        word->Number = w + 1;
        word->Description = "Подсказка к слову номер " + std::to_string(w + 1);
        for (int i = 0; i < 6; ++i) {
            auto cell = std::make_shared<CellWithLetter>(u'А' + static_cast<char16_t>(i), platform::Vec2Int{i, -2 * w});
            cell->AcrossWordData = word.get();
            word->Cells.push_back(cell);
            level->CellsWithLetter.push_back(cell);
        }
        level->Words.push_back(word);
    }
    return level;
}

}  // namespace bench_levels
