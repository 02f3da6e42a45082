#pragma once
#include <cstdint>

#include "game/Data/StaticData/CustomVector2.h"
#include "game/Data/StaticData/ICell.h"
#include "game/Data/StaticData/ModelFields.h"
#include "platform/core/Math.h"

namespace game {

class WordData;
class CellView;

// One letter cell of a level. The cell object is shared: the level's CellsWithLetter and the
// Cells of every word through it hold the same object, so play state written here is seen
// through both words and the board.
class CellWithLetter : public ICell {
public:
    // Non-owning: both point at words owned by the same LevelData (its Words list), which
    // outlives the cell's use; raw pointers keep the cell<->word cycle from leaking.
    WordData* AcrossWordData = nullptr;
    WordData* DownWordData = nullptr;
    char16_t Letter = 0;  // one UTF-16 code unit, as the level files store it
    std::int32_t Number = 0;  // 0 shows no number

    // Run time only, never serialized: the view that shows this cell on the current game
    // screen. Non-owning; replaced whenever a new board is wired.
    CellView* CurrentView = nullptr;
    bool IsOpen = false;
    bool isComplete = false;

    CellWithLetter() = default;
    CellWithLetter(char16_t letter, platform::Vec2Int position);

    platform::Vec2Int Position() const { return {_position.X, _position.Y}; }
    void SetPosition(platform::Vec2Int value);

    // The stored fields, in stored order (see ModelFields.h). CurrentView is not stored.
    static constexpr auto ModelFields() {
        using namespace model;
        return std::make_tuple(Declare<Kind::WordRef>("AcrossWordData", &CellWithLetter::AcrossWordData),
                               Declare<Kind::WordRef>("DownWordData", &CellWithLetter::DownWordData),
                               Declare<Kind::Letter>("Letter", &CellWithLetter::Letter),
                               Declare<Kind::Int32>("Number", &CellWithLetter::Number),
                               Declare<Kind::Position>("_position", &CellWithLetter::_position),
                               Declare<Kind::Bool>("IsOpen", &CellWithLetter::IsOpen),
                               Declare<Kind::Bool>("isComplete", &CellWithLetter::isComplete));
    }

private:
    CustomVector2 _position;
};

}  // namespace game
