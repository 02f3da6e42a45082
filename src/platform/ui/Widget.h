#pragma once
// Common base of the toolkit's components. The kind tag lets the layout pass, the draw order
// and hit testing look at an object's widgets with one pass over its components.
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {

enum class WidgetKind {
    Image,
    Shape,
    TextLabel,
    Button,
    OpacityGroup,
    ScrollView,
    Mask,
    GridArrangement,
    LinearArrangement,
    LayoutElement,
    DrawLayer,
    LayoutRoot,
};

class Widget : public Component {
public:
    explicit Widget(WidgetKind k) : kind(k) {}
    const WidgetKind kind;
};

// A widget that draws something (Image, Shape, TextLabel) and may take pointer hits.
class Graphic : public Widget {
public:
    using Widget::Widget;
    // Whether the pointer can hit this graphic's rectangle.
    bool raycastTarget = true;

    static constexpr auto Fields() { return FieldList(field::Layout("raycastTarget", &Graphic::raycastTarget, kNotDrawn)); }
};

}  // namespace platform
