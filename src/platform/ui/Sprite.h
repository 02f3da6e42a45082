#pragma once
// A picture as the layouts name it. The renderer's loader fills size and texture; the toolkit
// itself never looks at the pixels. A sprite whose texture is empty draws nothing.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace platform {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // 9-slice border in pixels of the sprite
};

struct Sprite {
    std::string name;          // resource path without extension, e.g. "Sprites/Icons/Hint"
    Vec2Int size;              // pixels
    SpriteBorder border;       // non-zero for pictures drawn as 9-slice
    float pixelsPerUnit = 1;   // sprite pixels per canvas unit, for sliced borders
    std::shared_ptr<void> texture;  // owned by the renderer (an SDL texture or surface)
};

}  // namespace platform
