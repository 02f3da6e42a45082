#include "game/ZoomScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace game {

void ZoomScript::Update(float) {
    platform::Engine* engine = gameObject()->engine();
    if (!engine) return;
    const platform::InputState& input = engine->Input();
    if (input.TouchCount() != 2) return;
    // Touch positions are canvas units; the distance is measured in screen pixels, at the
    // scale the letterboxed canvas is shown with.
    const float pixelsPerUnit = std::min(static_cast<float>(input.screenSize.x) / 720.0f,
                                         static_cast<float>(input.screenSize.y) / 1280.0f);
    const platform::Vec2 a = input.touches[0].position, b = input.touches[1].position;
    const float d = std::hypot(a.x - b.x, a.y - b.y) * pixelsPerUnit;
    Step(d);
}

void ZoomScript::Step(float d) {
    platform::Vec2& scale = gameObject()->rect.Scale;
    if (d > oldDistance) {
        if (scale.x < MaxScale) {
            const float k = (d - oldDistance) * Speed;
            scale = {scale.x + k, scale.y + k};
        }
    } else {
        if (scale.x > MinScale) {
            const float k = (oldDistance - d) * Speed;
            scale = {scale.x - k, scale.y - k};
        }
    }
    oldDistance = d;
}

}  // namespace game
