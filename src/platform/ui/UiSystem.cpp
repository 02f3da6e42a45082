#include "platform/ui/UiSystem.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"

namespace platform {

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
    _inputToken = _engine.AddStage(FrameStage::Input, [this] { ProcessInput(); });
    _layoutToken = _engine.AddStage(FrameStage::Layout, [this] { ProcessLayout(); });
}

UiSystem::~UiSystem() {
    _engine.RemoveStage(FrameStage::Input, _inputToken);
    _engine.RemoveStage(FrameStage::Layout, _layoutToken);
}

Button* UiSystem::PressedButton() const { return _buttonLife.expired() ? nullptr : _button; }

void UiSystem::ProcessLayout() { LayoutActive(_engine); }

void UiSystem::ProcessInput() {
    InputState& in = _engine.Input();
    if (in.pointerPressed) {
        if (_down) CancelPress();  // a press without the release of the last one
        Press(in.pointerPressPosition);
    }
    if (_down && in.TouchCount() >= 2 && !_multiTouch) {
        // From here until every finger is up the press is a gesture: no click, no drag.
        if (Button* b = PressedButton()) b->SetPressed(false);
        _button = nullptr;
        _buttonLife.reset();
        if (_dragging && !_scrollLife.expired() && _scroll) _scroll->EndDrag();
        _dragging = false;
        EndSurfaceDrag();
        _multiTouch = true;
    }
    if (_down && !_multiTouch && !in.pointerReleased && in.pointerDown) Move(in.pointerPosition);
    if (in.pointerReleased && _down) {
        // A release where the finger already was is no movement (it must not slow a fling).
        if (!_multiTouch && !(in.pointerReleasePosition == _lastPos)) Move(in.pointerReleasePosition);
        Release(in.pointerReleasePosition);
    }
    UpdateHover(in);
    if (in.wheel != 0) {
        HitResult hit = HitTest(_engine, in.pointerPosition);
        bool taken = hit.dragSurface && hit.dragSurface->Wheel(in.wheel, in.pointerPosition);
        if (!taken && hit.scrollView) hit.scrollView->Wheel(in.wheel);
    }
}

void UiSystem::UpdateHover(const InputState& in) {
    Button* was = _hoveredLife.expired() ? nullptr : _hovered;
    Button* now = nullptr;
    if (in.pointerHovering && !in.pointerDown) {
        // Not moved, and the button under it (if any) still there: nothing to look up.
        if (in.pointerPosition == _hoverPos && !(_hovered && !was)) return;
        now = HitTest(_engine, in.pointerPosition).button;
        _hoverPos = in.pointerPosition;
    } else {
        _hoverPos = {-1, -1};  // looked at afresh once the mouse is back or released
    }
    if (now == was) return;
    if (was) was->SetHovered(false);
    _hovered = now;
    _hoveredLife = now ? now->Watch() : std::weak_ptr<void>{};
    if (now) now->SetHovered(true);
}

void UiSystem::Press(Vec2 p) {
    HitResult hit = HitTest(_engine, p);
    _down = true;
    _pressPos = p;
    _lastPos = p;
    _dragging = false;
    _button = hit.button;
    _buttonLife = _button ? _button->Watch() : std::weak_ptr<void>{};
    _scroll = hit.scrollView;
    _scrollLife = _scroll ? _scroll->Watch() : std::weak_ptr<void>{};
    _surface = hit.dragSurface && hit.dragSurface->WantsDrag() ? hit.dragSurface : nullptr;
    _surfaceLife = _surface ? _surface->Watch() : std::weak_ptr<void>{};
    _surfaceDragging = false;
    _multiTouch = false;
    if (_button) _button->SetPressed(true);
    if (_scroll) _scroll->StopMovement();  // a finger on a moving list stops it
}

DragSurface* UiSystem::Surface() const { return _surfaceLife.expired() ? nullptr : _surface; }

void UiSystem::EndSurfaceDrag() {
    if (_surfaceDragging)
        if (DragSurface* s = Surface()) s->EndDrag();
    _surfaceDragging = false;
}

void UiSystem::Move(Vec2 p) {
    _lastPos = p;
    if (DragSurface* surface = Surface(); surface && !_dragging) {
        if (!_surfaceDragging) {
            float dx = p.x - _pressPos.x, dy = p.y - _pressPos.y;
            if (std::sqrt(dx * dx + dy * dy) > dragThreshold) {
                _surfaceDragging = true;
                if (Button* b = PressedButton()) b->SetPressed(false);
                _button = nullptr;
                _buttonLife.reset();
                surface->BeginDrag(_pressPos);
            }
        }
        if (_surfaceDragging) {
            surface->Drag(p);
            return;
        }
    }
    ScrollView* scroll = _scrollLife.expired() ? nullptr : _scroll;
    if (!_dragging && scroll) {
        float dx = p.x - _pressPos.x, dy = p.y - _pressPos.y;
        float along = (scroll->vertical ? dy * dy : 0) + (scroll->horizontal ? dx * dx : 0);
        if (std::sqrt(along) > dragThreshold) {
            _dragging = true;
            if (Button* b = PressedButton()) b->SetPressed(false);
            _button = nullptr;
            _buttonLife.reset();
            scroll->BeginDrag(_pressPos);
        }
    }
    if (_dragging && scroll) scroll->Drag(p, _engine.DeltaTime());
}

void UiSystem::Release(Vec2 p) {
    ScrollView* scroll = _scrollLife.expired() ? nullptr : _scroll;
    Button* button = PressedButton();
    if (_surfaceDragging) {
        EndSurfaceDrag();
    } else if (_dragging) {
        if (scroll) scroll->EndDrag();
    } else if (button) {
        button->SetPressed(false);
        HitResult hit = HitTest(_engine, p);
        if (hit.button == button) button->Click();
    }
    ForgetPress();
}

void UiSystem::ForgetPress() {
    _down = false;
    _dragging = false;
    _button = nullptr;
    _buttonLife.reset();
    _scroll = nullptr;
    _scrollLife.reset();
    _surface = nullptr;
    _surfaceLife.reset();
    _surfaceDragging = false;
    _multiTouch = false;
}

void UiSystem::CancelPress() {
    if (Button* b = PressedButton()) b->SetPressed(false);
    EndSurfaceDrag();
    if (_dragging && !_scrollLife.expired() && _scroll) _scroll->EndDrag();
    ForgetPress();
}

}  // namespace platform
