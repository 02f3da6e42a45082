#pragma once
#include "platform/ui/Widget.h"

namespace platform {

// One opacity for the whole sub-tree (multiplied with the groups above it).
// - interactable = false: buttons inside do not click (they still stop the pointer).
// - blocksRaycasts = false: nothing inside takes the pointer; presses go to what is behind.
// - At opacity 0 the sub-tree is invisible and lets the pointer through, unless
//   blocksWhenTransparent is set: then it still stops the pointer (nothing inside clicks).
class OpacityGroup : public ComponentT<OpacityGroup, Widget> {
public:
    OpacityGroup() : ComponentT(WidgetKind::OpacityGroup) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool blocksWhenTransparent = false;
    bool ignoreParentGroups = false;  // alpha and flags of groups above do not apply

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Layout("alpha", &OpacityGroup::alpha), Layout("interactable", &OpacityGroup::interactable),
                         Layout("blocksRaycasts", &OpacityGroup::blocksRaycasts),
                         Layout("blocksWhenTransparent", &OpacityGroup::blocksWhenTransparent),
                         Layout("ignoreParentGroups", &OpacityGroup::ignoreParentGroups));
    }
};

}  // namespace platform
