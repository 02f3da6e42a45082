#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace platform {

// A rounded rectangle drawn by code: fill, optional vertical gradient, border and a soft shadow.
class Shape : public ComponentT<Shape, Graphic> {
public:
    Shape() : ComponentT(WidgetKind::Shape) {}

    Color fillColor{1, 1, 1, 1};
    float cornerRadius = 0;        // canvas units
    bool gradient = false;         // fill goes from fillColor at the top to gradientColor at the bottom
    Color gradientColor{1, 1, 1, 1};
    Color borderColor{0, 0, 0, 0};
    float borderWidth = 0;         // canvas units, drawn inside the rectangle
    Color shadowColor{0, 0, 0, 0}; // alpha 0: no shadow
    Vec2 shadowOffset{0, 4};       // canvas units, y down
    float shadowBlur = 0;          // canvas units

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple_cat(
            Graphic::Fields(),
            FieldList(Layout("fillColor", &Shape::fillColor), Layout("cornerRadius", &Shape::cornerRadius),
                      Layout("gradient", &Shape::gradient), Layout("gradientColor", &Shape::gradientColor),
                      Layout("borderColor", &Shape::borderColor), Layout("borderWidth", &Shape::borderWidth),
                      Layout("shadowColor", &Shape::shadowColor), Layout("shadowOffset", &Shape::shadowOffset),
                      Layout("shadowBlur", &Shape::shadowBlur)));
    }
};

}  // namespace platform
