#pragma once
#include "platform/ui/Widget.h"

namespace platform {

// Clips the drawing and the pointer hits of the object's children to its rectangle (nested
// masks intersect). The object's own graphics are drawn unless showMaskGraphic is false.
class Mask : public ComponentT<Mask, Widget> {
public:
    Mask() : ComponentT(WidgetKind::Mask) {}
    bool showMaskGraphic = true;

    static constexpr auto Fields() { return FieldList(field::Layout("showMaskGraphic", &Mask::showMaskGraphic)); }
};

}  // namespace platform
