#pragma once
#include "game/Data/StaticData/LevelData.h"
#include "game/VirtualList/VerticalScrollRender.h"
#include "game/Menu/ViewItemExample.h"

namespace game {

// The levels list: level panels (ViewItemExample) over levels (LevelData).
class ScrollExample : public platform::ComponentT<ScrollExample, VerticalScrollRender<ViewItemExample, LevelData>> {};

}  // namespace game
