#pragma once
// Pictures for Image widgets: PNG (or any format SDL_image reads) decoded into a Sprite whose
// texture holds the pixels in memory. The pixels do not belong to a renderer, so a sprite
// loaded once draws in a window, headless and in tests; each renderer makes its own textures
// from them at the sizes it draws.
//
// 9-slice borders come from Art/Slices.json in the resources: { "Art/Ui/Panel": [l, b, r, t] }
// in pixels of the picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace platform {

struct SpritePixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA, straight alpha, top row first
    std::uint64_t id = 0;               // unique per decoded picture (texture cache key)
};

// The pixels of a sprite, or null when its texture is not a picture decoded here.
const SpritePixels* PixelsOf(const Sprite& sprite);

// A sprite named name from encoded picture bytes; null if they are not a picture.
std::shared_ptr<Sprite> DecodeSprite(const std::string& name, const std::vector<std::uint8_t>& bytes);
// A sprite from raw pixels (0xRRGGBBAA), e.g. drawn by code or captured.
std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width, int height,
                                   std::vector<std::uint32_t> pixels);

}  // namespace platform
