#pragma once
// Good-quality resizing of RGBA pictures in software: area averaging when shrinking, linear
// interpolation when enlarging, filtered with premultiplied alpha so that transparent edges do
// not darken. The renderer uses it to make textures at their exact on-screen pixel size (and
// to compose 9-sliced pictures), so drawing is a plain 1:1 copy.
#include <cstdint>
#include <vector>

namespace platform {

struct RgbaView {
    const std::uint32_t* pixels = nullptr;  // 0xRRGGBBAA, straight alpha
    int width = 0, height = 0;
    int stride = 0;                         // pixels per row
};

// Resizes the source rectangle (sx, sy, sw, sh) of src into the rectangle (dx, dy, dw, dh) of
// dst (dstWidth pixels a row). Out-of-range parts are ignored.
void ResampleInto(const RgbaView& src, int sx, int sy, int sw, int sh, std::uint32_t* dst, int dstWidth,
                  int dstHeight, int dx, int dy, int dw, int dh);

}  // namespace platform
