#include "game/Data/StaticData/CellWithLetter.h"

#include "game/Data/DataExtensions.h"

namespace game {

CellWithLetter::CellWithLetter(char16_t letter, platform::Vec2Int position)
    : Letter(letter), _position(DataExtensions::AsVectorData(position)) {}

void CellWithLetter::SetPosition(platform::Vec2Int value) {
    _position = DataExtensions::AsVectorData(value);
}

}  // namespace game
