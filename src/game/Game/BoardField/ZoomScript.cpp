#include "game/Game/BoardField/ZoomScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {

platform::Vec2 ParentScale(const platform::GameObject& o) {
    const platform::GameObject* p = o.parent();
    platform::Vec2 s = p ? p->rect.WorldScale : platform::Vec2{1, 1};
    if (s.x == 0) s.x = 1;
    if (s.y == 0) s.y = 1;
    return s;
}

// Where the object's pivot is on the canvas (y down) with its rect fields as they are now,
// from the parent's last layout (the board may have moved since the last layout pass).
platform::Vec2 PivotNow(const platform::GameObject& o) {
    const platform::GameObject* p = o.parent();
    if (!p) return platform::WorldPivot(o);
    const platform::RectTransform& r = o.rect;
    const platform::Rect pr = p->rect.WorldRect;
    const platform::Vec2 ps = ParentScale(o);
    const float fx = r.AnchorMin.x + (r.AnchorMax.x - r.AnchorMin.x) * r.Pivot.x;
    const float fy = r.AnchorMin.y + (r.AnchorMax.y - r.AnchorMin.y) * r.Pivot.y;
    return {pr.x + fx * pr.w + r.AnchoredPosition.x * ps.x, pr.y + (1 - fy) * pr.h - r.AnchoredPosition.y * ps.y};
}

}  // namespace

void ZoomScript::Update(float) {
    platform::Engine* engine = gameObject()->engine();
    if (!engine) return;
    const platform::InputState& input = engine->Input();
    if (input.TouchCount() != 2) {
        _gesture = false;
        return;
    }
    // Touch positions are canvas units; the distance is measured in screen pixels, at the
    // scale the letterboxed canvas is shown with.
    const float pixelsPerUnit = std::min(static_cast<float>(input.screenSize.x) / 720.0f,
                                         static_cast<float>(input.screenSize.y) / 1280.0f);
    const platform::Vec2 a = input.touches[0].position, b = input.touches[1].position;
    const float d = std::hypot(a.x - b.x, a.y - b.y) * pixelsPerUnit;
    const platform::Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (!_gesture) {
        // A new gesture: its own distance is the starting point.
        _gesture = true;
        oldDistance = d;
        _lastMid = mid;
        return;
    }
    // The point between the fingers carries the board along as it moves.
    Shift({mid.x - _lastMid.x, mid.y - _lastMid.y});
    _lastMid = mid;
    Step(d, mid);
}

float ZoomScript::CurrentScale() const { return gameObject()->rect.Scale.x; }

void ZoomScript::Step(float d) { Step(d, PivotNow(*gameObject())); }

void ZoomScript::Step(float d, platform::Vec2 about) {
    const float s = CurrentScale();
    float next = s;
    if (d > oldDistance) {
        if (s < MaxScale) next = s + (d - oldDistance) * Speed;
    } else if (s > MinScale) {
        next = s - (oldDistance - d) * Speed;
    }
    oldDistance = d;
    if (next != s) ZoomAbout(about, next);
}

void ZoomScript::ZoomAbout(platform::Vec2 about, float scale) {
    platform::GameObject& o = *gameObject();
    if (!_homeKnown) {
        _home = o.rect.AnchoredPosition;
        _homeKnown = true;
    }
    const float s = CurrentScale();
    const float next = std::clamp(scale, MinScale, MaxScale);
    if (next == s) return;
    // The pivot moves so that `about` stays over the same point of the board.
    const platform::Vec2 pivot = PivotNow(o);
    const float k = s != 0 ? next / s : 1;
    const platform::Vec2 moved{about.x - (about.x - pivot.x) * k, about.y - (about.y - pivot.y) * k};
    o.rect.Scale = {next, next};
    Shift({moved.x - pivot.x, moved.y - pivot.y});
}

void ZoomScript::Shift(platform::Vec2 delta) {
    platform::GameObject& o = *gameObject();
    if (!_homeKnown) {
        _home = o.rect.AnchoredPosition;
        _homeKnown = true;
    }
    const platform::Vec2 ps = ParentScale(o);
    o.rect.AnchoredPosition.x += delta.x / ps.x;
    o.rect.AnchoredPosition.y -= delta.y / ps.y;  // anchored positions are y up
    KeepInReach();
}

void ZoomScript::KeepInReach() {
    platform::GameObject& o = *gameObject();
    const platform::Vec2 size = platform::RectSize(o);
    const float extra = std::fabs(CurrentScale() - 1);
    const float rx = extra * size.x / 2, ry = extra * size.y / 2;
    platform::Vec2& p = o.rect.AnchoredPosition;
    p.x = std::clamp(p.x, _home.x - rx, _home.x + rx);
    p.y = std::clamp(p.y, _home.y - ry, _home.y + ry);
}

void ZoomScript::BringIntoView(const platform::Rect& target) {
    platform::GameObject& o = *gameObject();
    const platform::GameObject* area = o.parent();
    if (!area || std::fabs(CurrentScale() - 1) < 1e-3f) return;
    const platform::Rect view = area->rect.WorldRect;
    // The target was laid out where the board was at the last layout pass.
    const platform::Vec2 now = PivotNow(o), then = platform::WorldPivot(o);
    platform::Rect t = target;
    t.x += now.x - then.x;
    t.y += now.y - then.y;
    const float margin = 12;
    auto axis = [&](float t0, float tLen, float v0, float vLen) {
        if (tLen + 2 * margin >= vLen) return (v0 + vLen / 2) - (t0 + tLen / 2);  // too big: centre it
        if (t0 < v0 + margin) return v0 + margin - t0;
        if (t0 + tLen > v0 + vLen - margin) return (v0 + vLen - margin) - (t0 + tLen);
        return 0.0f;
    };
    const platform::Vec2 delta{axis(t.x, t.w, view.x, view.w), axis(t.y, t.h, view.y, view.h)};
    if (delta.x != 0 || delta.y != 0) Shift(delta);
}

bool ZoomScript::WantsDrag() const { return std::fabs(CurrentScale() - 1) > 1e-3f; }

void ZoomScript::BeginDrag(platform::Vec2 pressPoint) { _dragPointer = pressPoint; }

void ZoomScript::Drag(platform::Vec2 pointer) {
    Shift({pointer.x - _dragPointer.x, pointer.y - _dragPointer.y});
    _dragPointer = pointer;
}

bool ZoomScript::Wheel(float steps, platform::Vec2 pointer) {
    ZoomAbout(pointer, CurrentScale() * std::pow(WheelFactor, steps));
    return true;
}

void ZoomScript::Register() { platform::ComponentRegistry::Register<ZoomScript>("ZoomScript"); }

}  // namespace game
