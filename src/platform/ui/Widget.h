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

// The component as a widget, or null: what dynamic_cast<Widget*> gives, remembered per
// component type (the walks that run every frame ask it of every component).
Widget* AsWidget(Component* c);
inline const Widget* AsWidget(const Component* c) { return AsWidget(const_cast<Component*>(c)); }
// The component as a widget of one kind (enabled or not), or null.
inline Widget* WidgetOfKind(Component* c, WidgetKind k) {
    Widget* w = AsWidget(c);
    return w && w->kind == k ? w : nullptr;
}

// A widget that draws something (Image, Shape, TextLabel) and may take pointer hits.
class Graphic : public Widget {
public:
    using Widget::Widget;
    // Whether the pointer can hit this graphic's rectangle.
    bool raycastTarget = true;

    static constexpr auto Fields() { return FieldList(field::Layout("raycastTarget", &Graphic::raycastTarget, kNotDrawn)); }
};

}  // namespace platform
