#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/DragSurface.h"

namespace game {

// Zoom and pan of the object it sits on (the board inside its masked area).
// - Two fingers: spreading grows the scale, pinching shrinks it, by 0.01 per pixel of change
//   in the fingers' distance, about the point between the fingers (which also pans the board
//   as it moves). The distance is taken afresh when a two-finger gesture starts, so a new
//   gesture begins without a jump; the scale stays within [0.5, 2] after every step.
// - One finger (or the mouse) drags a zoomed board; the drag clicks nothing (DragSurface).
// - The mouse wheel zooms about the pointer.
// The board is kept in reach: its centre never moves further from the area's centre than the
// zoom lets it (half the extra width or height).
class ZoomScript : public platform::ComponentT<ZoomScript, platform::DragSurface> {
public:
    static constexpr float Speed = 0.01f;
    static constexpr float MaxScale = 2.0f;
    static constexpr float MinScale = 0.5f;
    static constexpr float WheelFactor = 1.15f;  // scale factor per wheel step

    // Finger distance of the last frame with exactly two touches of the current gesture.
    float oldDistance = 0;

    static void Register();

    void Update(float deltaTime) override;
    // One frame's step with the touches' distance d (in pixels), about the canvas point
    // `about` (y down); without it, about the object's own pivot.
    void Step(float d);
    void Step(float d, platform::Vec2 about);
    // Sets the scale (clamped) keeping the canvas point `about` where it is on screen.
    void ZoomAbout(platform::Vec2 about, float scale);
    // Moves the board (not the scale) so that a canvas rectangle (y down, as laid out now)
    // lies inside the visible area, with a margin; a rectangle already inside stays put.
    void BringIntoView(const platform::Rect& target);
    float CurrentScale() const;

    // DragSurface: a zoomed board follows one finger.
    bool WantsDrag() const override;
    void BeginDrag(platform::Vec2 pressPoint) override;
    void Drag(platform::Vec2 pointer) override;
    bool Wheel(float steps, platform::Vec2 pointer) override;

private:
    // Moves the anchored position by a canvas offset (y down) and keeps the board in reach.
    void Shift(platform::Vec2 canvasDelta);
    void KeepInReach();

    bool _gesture = false;       // the last frame had exactly two touches
    platform::Vec2 _lastMid{};   // the fingers' midpoint in that frame
    platform::Vec2 _dragPointer{};
    bool _homeKnown = false;
    platform::Vec2 _home{};      // the anchored position the layout gave
};

}  // namespace game
