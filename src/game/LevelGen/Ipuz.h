#pragma once
// Levels in and out of .ipuz, the open JSON interchange format of crossword tools (kind
// "http://ipuz.org/crossword#1").
//
// Export: one document per level. The grid is the level's bounding box: a letter cell shows its
// number (0 when it has none) and its letter in the solution, every other cell is a block "#".
// Row 0 is the level's top row (the largest Y), column 0 its leftmost X. The clues are listed
// under "Across" and "Down" by number, each with its answer; the level's name is the title,
// the language "ru", and the collection goes in an extension key so an import can restore it.
//
// Import: a freeform grid of letters and blocks (or omitted cells) with its solution and its
// clues. What the game's model cannot hold is refused with the reason: a diagramless or barred
// puzzle, a rebus cell (more than one letter), a letter the game's keyboard cannot type (Ё is
// read as Е, small letters as capitals), a clue whose number starts no word of its direction.
// The level comes out as the generator lays levels out (positions, numbering, the order of
// words and cells), so an exported level imports back the same.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/Data/StaticData/LevelData.h"

namespace game::LevelGen {

class Ipuz {
public:
    // The extension key that carries the level's collection (CategoryName).
    static constexpr const char* CategoryKey = "ru.krossvordy:category";

    static nlohmann::ordered_json Export(const LevelData& level);
    // A document as a file's text: one member a line, one grid row a line, one clue a line.
    static std::string ToText(const nlohmann::ordered_json& doc);

    // The level of an .ipuz document's text, or null with error saying why. fallbackName names
    // a level whose document has no title; category replaces a stored collection when given.
    static std::shared_ptr<LevelData> Import(const std::string& text, const std::string& fallbackName,
                                             const std::string& category, std::string& error);
};

}  // namespace game::LevelGen
