#pragma once
#include "platform/core/Object.h"

namespace game {

// Two-finger zoom of the object it sits on: spreading the fingers grows the scale, pinching
// shrinks it, by 0.01 per pixel of change in the fingers' distance. Growing is refused once
// the scale is 2 or more and shrinking once it is 0.5 or less (tested before each step).
class ZoomScript : public platform::ComponentT<ZoomScript> {
public:
    static constexpr float Speed = 0.01f;
    static constexpr float MaxScale = 2.0f;
    static constexpr float MinScale = 0.5f;

    // Finger distance of the last frame with exactly two touches (kept between gestures).
    float oldDistance = 0;

    void Update(float deltaTime) override;
    // One frame's step with the touches' distance d.
    void Step(float d);
};

}  // namespace game
