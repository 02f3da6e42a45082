#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/ModelFields.h"
#include "game/Data/StaticData/WordData.h"

namespace platform {
struct Sprite;  // the UI toolkit's picture type
}

namespace game {

// One crossword. Owns its cells and words; the cells' word pointers point into Words.
class LevelData {
public:
    std::string LevelName;     // unique in the whole library; keys progress and previews
    std::string CategoryName;  // "Classic", "Figured" or a theme name; empty when none
    // Every letter cell once, in board-building order; the same objects as in the words.
    std::vector<std::shared_ptr<CellWithLetter>> CellsWithLetter;
    std::vector<std::shared_ptr<WordData>> Words;
    // Run time only, never serialized: the preview picture attached by the level library,
    // or empty when the library has none for this level.
    std::shared_ptr<platform::Sprite> Preview;

    LevelData() = default;
    explicit LevelData(std::string levelName) : LevelName(std::move(levelName)) {}

    // The stored fields, in stored order (see ModelFields.h).
    static constexpr auto ModelFields() {
        using namespace model;
        return std::make_tuple(Declare<Kind::Text>("LevelName", &LevelData::LevelName),
                               Declare<Kind::Text>("CategoryName", &LevelData::CategoryName),
                               Declare<Kind::CellList>("CellsWithLetter", &LevelData::CellsWithLetter),
                               Declare<Kind::WordList>("Words", &LevelData::Words));
    }
};

// A loaded level list. Empty pointer = "no list" (a file that is not a list of levels).
using LevelList = std::shared_ptr<std::vector<std::shared_ptr<LevelData>>>;

}  // namespace game
