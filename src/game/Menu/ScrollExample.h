#pragma once
#include "game/Data/StaticData/LevelData.h"
#include "game/Menu/ViewItemExample.h"
#include "game/VirtualList/VerticalScrollRender.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

// The levels list: level panels (ViewItemExample) over levels (LevelData).
class ScrollExample : public platform::ComponentT<ScrollExample, VerticalScrollRender<ViewItemExample, LevelData>> {
public:
    static void Register() { platform::ComponentRegistry::Register<ScrollExample>("ScrollExample"); }
};

}  // namespace game
