#pragma once
#include "platform/ui/GridArrangement.h"
#include "platform/ui/Widget.h"

namespace platform {

enum class ArrangementAxis { Horizontal, Vertical };
inline constexpr std::pair<const char*, ArrangementAxis> kArrangementAxisNames[] = {
    {"Horizontal", ArrangementAxis::Horizontal}, {"Vertical", ArrangementAxis::Vertical}};

// Stacks the object's active children along one axis (left to right, or top to bottom).
// Along the axis a child gets its LayoutElement's preferred size if set, else its own size;
// with expandChildren the free space is shared equally by the children that have no preferred
// size (or, by flexible weight, those with a flexible size). Across the axis a child fills the
// inner rectangle with fillCross, else keeps its size (or its preferred one) and is aligned by
// childAlignment. With fitSize the object's own size along the axis becomes what the children need.
class LinearArrangement : public ComponentT<LinearArrangement, Widget> {
public:
    LinearArrangement() : ComponentT(WidgetKind::LinearArrangement) {}

    ArrangementAxis axis = ArrangementAxis::Vertical;
    float spacing = 0;
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool expandChildren = false;
    bool fillCross = false;
    bool fitSize = false;

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Enum("axis", &LinearArrangement::axis, kArrangementAxisNames),
                         Layout("spacing", &LinearArrangement::spacing), Layout("padding", &LinearArrangement::padding),
                         Enum("childAlignment", &LinearArrangement::childAlignment, kChildAlignmentNames),
                         Layout("expandChildren", &LinearArrangement::expandChildren),
                         Layout("fillCross", &LinearArrangement::fillCross), Layout("fitSize", &LinearArrangement::fitSize));
    }
};

}  // namespace platform
