#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/CustomVector2.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/WordData.h"
#include "platform/core/Math.h"

namespace game {

using CellList = std::vector<std::shared_ptr<CellWithLetter>>;

// Static helpers over the level model, and its JSON form.
//
// JSON form (what "CurrentLevel" and the completed words of a progress record hold): each
// object is a JSON object of its serialized fields by name, in field order. The graph is
// cyclic (cell -> word -> cell), so it is cut in one place: a cell's AcrossWordData and
// DownWordData are written as a reference {"Word","Number"} (or null), never as the whole
// word. Cells are written in full wherever they appear (in the level's list and in each
// word's Cells). _position, CurrentView and Preview are not written. Letter is a one-letter
// string (a number for a lone surrogate).
class DataExtensions {
public:
    DataExtensions() = delete;

    // The cell after currentCell, or currentCell itself when it is the last one. A cell that
    // is not in the list gives the first cell (nullptr for an empty list).
    static std::shared_ptr<CellWithLetter> GetNextCell(const CellList& cells,
                                                       const std::shared_ptr<CellWithLetter>& currentCell);
    // The cell before currentCell, or the first cell when it is the first one.
    static std::shared_ptr<CellWithLetter> GetPreviousCell(const CellList& cells,
                                                           const std::shared_ptr<CellWithLetter>& currentCell);

    // A letter (one UTF-16 code unit) as UTF-8, one to three bytes. A lone surrogate gives its
    // three bytes as they are, which is not valid UTF-8.
    static std::string LetterToUtf8(char16_t letter);

    static CustomVector2 AsVectorData(platform::Vec2Int vector) { return {vector.x, vector.y}; }
    static platform::Vec2Int AsVector2Int(const CustomVector2& vector) { return {vector.X, vector.Y}; }
    static platform::Vec3 AsVector3(platform::Vec2Int vector) {
        return {static_cast<float>(vector.x), static_cast<float>(vector.y), 0.0f};
    }

    // Same count and equal LevelNames at equal indices. Two empty pointers are equal; an empty
    // pointer never equals a list.
    static bool LevelDataEquals(const LevelList& data1, const LevelList& data2);

    // JSON values of the model (see the form above).
    static nlohmann::ordered_json ToJsonValue(const LevelData& level);
    static nlohmann::ordered_json ToJsonValue(const WordData& word);
    static nlohmann::ordered_json ToJsonValue(const CellWithLetter& cell);
    static nlohmann::ordered_json ToJsonValue(const std::vector<std::shared_ptr<WordData>>& words);

    // Object to JSON text (compact).
    static std::string ToJson(const LevelData& level);
    static std::string ToJson(const WordData& word);
    static std::string ToJson(const std::vector<std::shared_ptr<WordData>>& words);

    // JSON text to a new object. Absent members keep their defaults; text that is not JSON or
    // not an object (an array for the word list) gives an empty pointer. A level read back
    // has its words with their cells; the cells' word references point at the word of the
    // same level with that Word and Number (the word holding the cell first), or stay null.
    static std::shared_ptr<LevelData> LevelFromJson(std::string_view text);
    static std::shared_ptr<WordData> WordFromJson(std::string_view text);
    static std::shared_ptr<std::vector<std::shared_ptr<WordData>>> WordsFromJson(std::string_view text);

    // The two members of a stored level ("CurrentLevel") that the menus read; a member that
    // is absent or not a string stays unset, and text that is not a JSON object is not valid.
    struct StoredLevelNames {
        bool valid = false;
        std::optional<std::string> LevelName;
        std::optional<std::string> CategoryName;
    };
    static StoredLevelNames ReadStoredLevelNames(std::string_view text);
};

}  // namespace game
