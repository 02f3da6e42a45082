#pragma once
#include "platform/ui/Widget.h"

namespace platform {

// Drawing order of the object's sub-tree (up to a DrawLayer below it). Higher draws over lower
// and takes the pointer first; objects without one are in layer 0; inside a layer, tree order
// (later in the tree on top).
class DrawLayer : public ComponentT<DrawLayer, Widget> {
public:
    DrawLayer() : ComponentT(WidgetKind::DrawLayer) {}
    int order = 0;

    static constexpr auto Fields() { return FieldList(field::Layout("order", &DrawLayer::order)); }
};

}  // namespace platform
