#pragma once
#include "game/Data/StaticData/LevelData.h"
#include "game/VirtualList/PlaceHolder.h"
#include "game/Menu/ViewItemExample.h"

namespace game {

// The placeholder of the levels list: level panels over levels.
class PlaceHolderExample : public platform::ComponentT<PlaceHolderExample, PlaceHolder<ViewItemExample, LevelData>> {};

}  // namespace game
