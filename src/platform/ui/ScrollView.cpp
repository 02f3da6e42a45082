#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectLayout.h"

namespace platform {

Vec2 ScrollView::Range() const {
    return {std::max(0.0f, _contentSize.x - _viewportSize.x), std::max(0.0f, _contentSize.y - _viewportSize.y)};
}

float ScrollView::VerticalNormalizedPosition() const {
    if (_pendingV) return _pendingVValue;
    float r = Range().y;
    if (r <= 0) return 1;
    return std::clamp(1 - _offset.y / r, 0.0f, 1.0f);
}

float ScrollView::HorizontalNormalizedPosition() const {
    if (_pendingH) return _pendingHValue;
    float r = Range().x;
    if (r <= 0) return 0;
    return std::clamp(_offset.x / r, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    _velocity.y = 0;
    // Kept until the next layout pass, which resolves it against the content's size then
    // (the content may still grow in this frame).
    _pendingV = true;
    _pendingVValue = value;
    if (_haveLayout) {
        _offset.y = (1 - value) * Range().y;
        RelayoutContent();
    }
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    _velocity.x = 0;
    _pendingH = true;
    _pendingHValue = value;
    if (_haveLayout) {
        _offset.x = value * Range().x;
        RelayoutContent();
    }
}

Vec2 ScrollView::Clamp(Vec2 o) const {
    if (!_haveLayout) return o;
    Vec2 r = Range();
    return {std::clamp(o.x, 0.0f, r.x), std::clamp(o.y, 0.0f, r.y)};
}

void ScrollView::SetOffset(Vec2 o) {
    Vec2 c = Clamp(o);
    if (c.x != o.x) _velocity.x = 0;
    if (c.y != o.y) _velocity.y = 0;
    if (!horizontal) c.x = _offset.x;
    if (!vertical) c.y = _offset.y;
    if (c.x != _offset.x) _pendingH = false;
    if (c.y != _offset.y) _pendingV = false;
    bool moved = !(c == _offset);
    _offset = c;
    if (moved) RelayoutContent();
}

void ScrollView::RelayoutContent() {
    // Keeps the content's rectangles current at once, so that whoever hears OnValueChanged in
    // this frame (a virtualised list) sees where things are now.
    if (_haveLayout && content && content->IsLive() && content->activeInHierarchy()) LayoutSubtree(*content, false);
}

void ScrollView::BeginDrag(Vec2 pointer) {
    _dragging = true;
    _dragStartPointer = pointer;
    _dragStartOffset = _offset;
    _lastDragOffset = _offset;
    _velocity = {};
    _pendingV = _pendingH = false;
}

void ScrollView::Drag(Vec2 pointer, float deltaTime) {
    if (!_dragging) return;
    Vec2 scale = Viewport()->rect.WorldScale;
    float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.0f;
    float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.0f;
    Vec2 target{_dragStartOffset.x + (_dragStartPointer.x - pointer.x) / sx,
                _dragStartOffset.y + (_dragStartPointer.y - pointer.y) / sy};
    Vec2 before = _offset;
    SetOffset(target);
    if (deltaTime > 0) {
        Vec2 v{(_offset.x - before.x) / deltaTime, (_offset.y - before.y) / deltaTime};
        float k = std::min(1.0f, deltaTime * 10);
        _velocity = {_velocity.x + (v.x - _velocity.x) * k, _velocity.y + (v.y - _velocity.y) * k};
    }
    _lastDragOffset = _offset;
}

void ScrollView::EndDrag() {
    _dragging = false;
    if (!inertia) _velocity = {};
}

void ScrollView::Wheel(float steps) {
    _velocity = {};
    if (vertical) SetOffset({_offset.x, _offset.y - steps * scrollSensitivity});
    else if (horizontal) SetOffset({_offset.x - steps * scrollSensitivity, _offset.y});
}

void ScrollView::Update(float deltaTime) {
    if (!_dragging && (_velocity.x != 0 || _velocity.y != 0) && deltaTime > 0) {
        if (!inertia) {
            _velocity = {};
        } else {
            Vec2 v = _velocity;
            SetOffset({_offset.x + v.x * deltaTime, _offset.y + v.y * deltaTime});
            float k = std::pow(decelerationRate, deltaTime);
            _velocity = {_velocity.x * k, _velocity.y * k};
            if (std::fabs(_velocity.x) < 1) _velocity.x = 0;
            if (std::fabs(_velocity.y) < 1) _velocity.y = 0;
        }
    }
    Vec2 n = NormalizedPosition();
    if (n.x != _lastNotified.x || n.y != _lastNotified.y) {
        _lastNotified = n;
        OnValueChanged(n);
    }
}

void ScrollView::ApplyLayout(Vec2 contentSize, Vec2 viewportSize) {
    _contentSize = contentSize;
    _viewportSize = viewportSize;
    _haveLayout = true;
    Vec2 r = Range();
    if (_pendingV) _offset.y = (1 - _pendingVValue) * r.y;
    if (_pendingH) _offset.x = _pendingHValue * r.x;
    _pendingV = _pendingH = false;
    Vec2 c = Clamp(_offset);
    if (c.x != _offset.x) _velocity.x = 0;
    if (c.y != _offset.y) _velocity.y = 0;
    _offset = c;
}

}  // namespace platform
