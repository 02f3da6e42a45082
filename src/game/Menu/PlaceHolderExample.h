#pragma once
#include "game/Data/StaticData/LevelData.h"
#include "game/Menu/ViewItemExample.h"
#include "game/VirtualList/PlaceHolder.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

// The placeholder of the levels list: level panels over levels.
class PlaceHolderExample : public platform::ComponentT<PlaceHolderExample, PlaceHolder<ViewItemExample, LevelData>> {
public:
    static void Register() { platform::ComponentRegistry::Register<PlaceHolderExample>("PlaceHolderExample"); }
};

}  // namespace game
