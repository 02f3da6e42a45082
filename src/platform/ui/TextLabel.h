#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace platform {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
inline constexpr std::pair<const char*, TextAlignment> kTextAlignmentNames[] = {
    {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
};

// A text in the object's rectangle. fontSize is in canvas units. Text that needs more height
// than the rectangle has is drawn clipped to whole lines that fit (overflow = false) or runs
// past the rectangle (overflow = true).
//
// Derived label types override OnTextLayout, which the layout pass calls whenever the text,
// the font or the rectangle's size changed since the last call ("the label rebuilt its
// drawing"); it runs during the Layout stage and must not change the object tree.
class TextLabel : public ComponentT<TextLabel, Graphic> {
public:
    TextLabel() : ComponentT(WidgetKind::TextLabel) { raycastTarget = false; }

    std::string text;  // UTF-8
    Color color{0, 0, 0, 1};
    float fontSize = 32;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool overflow = false;
    bool visible = true;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple_cat(Graphic::Fields(),
                              FieldList(Layout("text", &TextLabel::text), Layout("color", &TextLabel::color),
                                        Layout("fontSize", &TextLabel::fontSize),
                                        Enum("alignment", &TextLabel::alignment, kTextAlignmentNames),
                                        Layout("wrap", &TextLabel::wrap), Layout("bold", &TextLabel::bold),
                                        Layout("overflow", &TextLabel::overflow),
                                        Layout("visible", &TextLabel::visible)));
    }

    // Queries at the label's current width and height (from the last layout pass).
    float PreferredHeight() const;              // height the whole text needs at this width
    float PreferredHeight(const std::string& t) const;
    int CharactersThatFit() const;              // code points of text that fit in the rectangle
    int CharactersThatFit(const std::string& t) const;
    bool Fits() const;                          // the whole text fits in the rectangle's height
    float Width() const;
    float Height() const;

    virtual void OnTextLayout() {}

    // Layout pass bookkeeping: calls OnTextLayout when something that shapes the text changed.
    void CheckTextLayout();

private:
    std::string _laidText;
    float _laidWidth = -1, _laidHeight = -1, _laidFont = -1;
    bool _laidWrap = true, _laidBold = false;
};

}  // namespace platform
