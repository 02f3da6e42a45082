#pragma once
#include "platform/core/Math.h"
#include "platform/ui/ClickActionList.h"
#include "platform/ui/LifeToken.h"
#include "platform/ui/Widget.h"

namespace platform {

// A clickable object. The object's own rectangle takes pointer hits even without a graphic.
// A press on it and a release over it (without the press turning into a scroll view's drag)
// runs onClick. While held, IsPressed() is true and the renderer shows the pressed look:
// the graphics of the button's object tinted by pressedTint and scaled by pressedScale around
// their centre; a button that is not interactable is tinted by disabledTint. Under a mouse
// pointer that is not pressed (desktop), IsHovered() is true and its own graphics are tinted
// by hoverTint.
class Button : public ComponentT<Button, Widget> {
public:
    Button() : ComponentT(WidgetKind::Button) {}

    ClickActionList onClick;
    bool interactable = true;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    Color disabledTint{1, 1, 1, 0.5f};
    float pressedScale = 0.96f;
    Color hoverTint{0.92f, 0.93f, 0.97f, 1};

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Layout("interactable", &Button::interactable), Layout("pressedTint", &Button::pressedTint),
                         Layout("disabledTint", &Button::disabledTint), Layout("pressedScale", &Button::pressedScale),
                         Custom(&Button::ReadOnClick));
    }
    // "onClick": [{"show"|"hide"|"toggle": "Path/To/Object"}, ...], wired into onClick.
    static void ReadOnClick(Button& b, FieldReader& r);

    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }
    // Runs the click as the dispatcher does (ignores interactable: callers decide).
    void Click();

    void RemapReferences(const CloneMap& map) override { onClick.RemapReferences(map); }
    void OnActiveChanged(bool active) override {
        if (!active) _pressed = _hovered = false;
    }

    // For the click dispatcher.
    void SetPressed(bool p) { _pressed = p; }
    void SetHovered(bool h) { _hovered = h; }
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    bool _pressed = false;
    bool _hovered = false;
    LifeToken _life;
};

}  // namespace platform
