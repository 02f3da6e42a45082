#pragma once
#include "game/Data/StaticData/LevelData.h"

namespace game {

// Three level lists that the level library creates empty; nothing in the game fills them.
class StaticData {
public:
    LevelList ClassicLevels = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    LevelList FiguresLevels = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    LevelList ThematicLevels = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
};

}  // namespace game
