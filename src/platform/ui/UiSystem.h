#pragma once
// The toolkit's per-frame work on an Engine: the Input stage hook (pointer presses, clicks,
// scroll-view drags and the wheel) and the Layout stage hook (the layout pass). Create one per
// Engine, after it and destroyed before it; the destructor removes the hooks.
//
// Clicks: a press picks the top-most target under the pointer (HitTest) and its button shows
// the pressed look; a release over the same button clicks it. A press whose pointer moves more
// than dragThreshold canvas units inside a scroll view becomes that scroll view's drag instead
// and clicks nothing; the same for a drag surface (DragSurface) that wants the drag. Without
// either the press stays with its button. A second finger on the screen ends the press: a
// multi-finger gesture clicks nothing and drags nothing (the pinch zoom reads the touches).
// The wheel goes to the drag surface under the pointer if it takes it, else scrolls the
// scroll view under the pointer.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace platform {

class Button;
class ScrollView;
class DragSurface;

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    float dragThreshold = 12;

    Engine& engine() { return _engine; }
    // The button held down now, if any.
    Button* PressedButton() const;

    // The stage bodies, callable directly by hosts that run their own loop.
    void ProcessInput();
    void ProcessLayout();

private:
    void Press(Vec2 p);
    void Move(Vec2 p);
    void Release(Vec2 p);
    void CancelPress();
    // Forgets the press in progress: what it pressed, dragged or scrolled, once it has ended.
    void ForgetPress();
    DragSurface* Surface() const;
    void EndSurfaceDrag();

    Engine& _engine;
    EventToken _inputToken = 0;
    EventToken _layoutToken = 0;
    bool _down = false;
    Vec2 _pressPos{};
    Vec2 _lastPos{};
    Button* _button = nullptr;
    std::weak_ptr<void> _buttonLife;
    ScrollView* _scroll = nullptr;
    std::weak_ptr<void> _scrollLife;
    bool _dragging = false;
    DragSurface* _surface = nullptr;
    std::weak_ptr<void> _surfaceLife;
    bool _surfaceDragging = false;
    bool _multiTouch = false;  // a second finger came down during this press
    // The button under a mouse that is not pressed (InputState::pointerHovering).
    void UpdateHover(const InputState& in);
    Button* _hovered = nullptr;
    std::weak_ptr<void> _hoveredLife;
    Vec2 _hoverPos{-1, -1};
};

}  // namespace platform
