#pragma once
// A viewport showing part of a taller (or wider) content, moved by dragging like a finger,
// by the mouse wheel and in code.
//
// The scroll position is kept here as an offset of the content from its laid-out place (its
// rect fields are not touched): the layout pass moves the content up by the vertical offset
// (left by the horizontal one). The content is expected to be laid out top-aligned in the
// viewport (anchors and pivot at the top), as the content of a list is.
// Vertical normalized position: 1 = top (offset 0), 0 = bottom (offset = content height -
// viewport height); a content no taller than its viewport is at 1.
//
// OnValueChanged is raised once per frame, from the Update step, when the normalized position
// moved since the last raise (by drag, inertia, wheel, code or a change of the content size).
// A move lays the content out again at once, so rectangles are current when it is raised.
#include "platform/core/Math.h"
#include "platform/ui/LifeToken.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

class ScrollView : public ComponentT<ScrollView, Widget> {
public:
    ScrollView() : ComponentT(WidgetKind::ScrollView) {}

    GameObject* viewport = nullptr;  // null: the scroll view's own object
    GameObject* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 60;     // canvas units per wheel step

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Layout("viewport", &ScrollView::viewport), Layout("content", &ScrollView::content),
                         Layout("vertical", &ScrollView::vertical), Layout("horizontal", &ScrollView::horizontal),
                         Layout("inertia", &ScrollView::inertia), Layout("decelerationRate", &ScrollView::decelerationRate),
                         Layout("scrollSensitivity", &ScrollView::scrollSensitivity));
    }

    // (horizontal, vertical) normalized position.
    WidgetEvent<Vec2> OnValueChanged;

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

    // Offset in viewport units (x: content moved left, y: content moved up).
    Vec2 Offset() const { return _offset; }
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    // Scroll range (content size - viewport size, at least 0) from the last layout.
    Vec2 Range() const;
    GameObject* Viewport() const { return viewport ? viewport : gameObject(); }

    // Pointer handling (the click dispatcher calls these; positions in canvas units, y down).
    void BeginDrag(Vec2 pointer);
    void Drag(Vec2 pointer, float deltaTime);
    void EndDrag();
    bool IsDragging() const { return _dragging; }
    // Positive steps scroll towards the top (the wheel turned away from the user).
    void Wheel(float steps);

    void Update(float deltaTime) override;
    void RemapReferences(const CloneMap& map) override { RemapFields(*this, map); }
    void OnActiveChanged(bool active) override {
        if (!active) {
            _dragging = false;
            _velocity = {};
        }
    }

    // For the layout pass: the content's laid-out size and the viewport's size, in viewport
    // units; resolves a position set before the sizes were known and clamps the offset.
    void ApplyLayout(Vec2 contentSize, Vec2 viewportSize);
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    void SetOffset(Vec2 offset);
    void RelayoutContent();
    Vec2 Clamp(Vec2 offset) const;

    Vec2 _offset{};
    Vec2 _velocity{};
    Vec2 _contentSize{};
    Vec2 _viewportSize{};
    bool _haveLayout = false;
    bool _pendingV = false, _pendingH = false;
    float _pendingVValue = 1, _pendingHValue = 0;
    bool _dragging = false;
    Vec2 _dragStartPointer{};
    Vec2 _dragStartOffset{};
    Vec2 _lastDragOffset{};
    Vec2 _lastNotified{0, 1};
    LifeToken _life;
};

}  // namespace platform
