#pragma once
// Software rasterizer for the code-drawn shapes: an anti-aliased rounded rectangle with an
// optional vertical gradient, a border and a soft drop shadow. The renderer caches the result
// as a texture per pixel size and style, so this runs once per distinct shape; the inside of
// a shape, which the fill covers wholly, is filled a row at a time.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Framebuffer.h"

namespace platform {

struct ShapeStyle {
    // Everything in output pixels.
    int width = 0, height = 0;
    float cornerRadius = 0;
    Color fill{1, 1, 1, 1};
    bool gradient = false;
    Color fillBottom{1, 1, 1, 1};  // bottom colour when gradient is set (fill is the top)
    float borderWidth = 0;
    Color border{0, 0, 0, 0};
    Vec2 shadowOffset{0, 0};       // y down
    float shadowBlur = 0;
    Color shadow{0, 0, 0, 0};

    bool HasShadow() const { return shadow.a > 0 && (shadowBlur > 0 || shadowOffset.x != 0 || shadowOffset.y != 0); }
};

struct RasterImage {
    int width = 0, height = 0;
    // Where the shape's own rectangle starts inside the image (the rest is shadow room).
    int originX = 0, originY = 0;
    std::vector<std::uint32_t> pixels;  // straight-alpha RGBA8888 as 0xRRGGBBAA
    // A plain rectangle (no corners, border or shadow): every row is one colour, and pixels
    // holds one per row.
    bool rowColours = false;
};

RasterImage RasterizeShape(const ShapeStyle& style);
// The image as a premultiplied block to draw.
PixelBlock ToPremultiplied(const RasterImage& image);
// A shape as the renderer draws it: ToPremultiplied(RasterizeShape(style)), made in one pass
// (each colour premultiplied where it is worked out), and where its rectangle starts inside.
struct ShapeTexture {
    PixelBlock block;
    int originX = 0, originY = 0;
    // Split (RasterizeShapeParts): block is only the left middleX columns, middle the columns
    // from there to rightX with one colour per row, right the columns from rightX on.
    bool split = false;
    PixelBlock middle, right;
    int middleX = 0, rightX = 0;
};
ShapeTexture RasterizeShapeTexture(const ShapeStyle& style);
// The same texture, and for a wide shape whose rows are each one colour across the middle (a
// card), in three parts: far less to keep and to draw from, the same pixels when drawn.
ShapeTexture RasterizeShapeParts(const ShapeStyle& style);
// The same image worked out pixel by pixel, without the short cut for the wholly covered
// inside: what RasterizeShape is checked against.
RasterImage RasterizeShapeEveryPixel(const ShapeStyle& style);

}  // namespace platform
