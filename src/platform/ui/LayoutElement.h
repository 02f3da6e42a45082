#pragma once
#include "platform/ui/Widget.h"

namespace platform {

// Size wishes of an object. Under a LinearArrangement the arrangement uses them for the child;
// elsewhere (no arrangement on the parent) a preferred size set here (>= 0) becomes the
// object's own width or height in the layout pass. -1 = not set.
class LayoutElement : public ComponentT<LayoutElement, Widget> {
public:
    LayoutElement() : ComponentT(WidgetKind::LayoutElement) {}

    float preferredWidth = -1;
    float preferredHeight = -1;
    float minWidth = -1;
    float minHeight = -1;
    float flexibleWidth = -1;   // > 0: takes a share of the free space under an arrangement
    float flexibleHeight = -1;
    bool ignoreLayout = false;  // arrangements skip this child

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Layout("preferredWidth", &LayoutElement::preferredWidth),
                         Layout("preferredHeight", &LayoutElement::preferredHeight),
                         Layout("minWidth", &LayoutElement::minWidth), Layout("minHeight", &LayoutElement::minHeight),
                         Layout("flexibleWidth", &LayoutElement::flexibleWidth),
                         Layout("flexibleHeight", &LayoutElement::flexibleHeight),
                         Layout("ignoreLayout", &LayoutElement::ignoreLayout));
    }
};

}  // namespace platform
