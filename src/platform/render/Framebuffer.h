#pragma once
// The frame in memory and the few drawing operations the renderer needs, in software.
//
// Every texture is made at the exact pixel size it is drawn at, so drawing is only ever a 1:1
// copy with alpha blending, a filled rectangle, or a filled (rotated) quad for confetti; doing
// these here, on premultiplied pixels with the opaque, empty and one-colour cases short-cut, is
// several times faster than a general software renderer and gives the very same frame in a
// window and headless.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Premultiplied ARGB (0xAARRGGBB) pixels.
struct PixelBlock {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;  // every pixel has alpha 255
    // Every row is one colour, and pixels holds one per row (a gradient across the screen).
    bool rowColours = false;
    // Per row: the span of pixels that are not empty, and the longest run of opaque pixels
    // inside it, so a row blits as blend, copy, blend and skips its empty ends. Filled by
    // Analyze (ToPremultiplied calls it).
    struct Row {
        std::uint16_t begin = 0, end = 0;           // non-empty [begin, end)
        std::uint16_t opaqueBegin = 0, opaqueEnd = 0;  // opaque run, inside [begin, end)
        bool uniform = false;                       // every pixel of the row is the same
    };
    std::vector<Row> rows;
    void Analyze();
};

// One straight 0xRRGGBBAA pixel as premultiplied 0xAARRGGBB.
inline std::uint32_t PremultipliedPixel(std::uint32_t p) {
    std::uint32_t a = p & 0xff, r = (p >> 24) & 0xff, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
    if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Straight 0xRRGGBBAA (the rasterizers' output) to a premultiplied block. With rowColours,
// rgba holds one pixel per row, the colour of all of that row.
PixelBlock ToPremultiplied(const std::uint32_t* rgba, int width, int height, bool rowColours = false);

// How many pixels a blend works on at once: one, or four, eight or sixteen with the processor's
// vector instructions. Every level gives the same pixels; the drawing uses the best one the
// processor has. UseBlendLevel picks a lower one (for tests; never above the best).
enum class BlendLevel { Plain, Sse2, Avx2, Avx512 };
BlendLevel BestBlendLevel();
void UseBlendLevel(BlendLevel level);

struct ClipRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool Contains(const ClipRect& r) const { return x0 <= r.x0 && y0 <= r.y0 && x1 >= r.x1 && y1 >= r.y1; }
};

// A part of the frame as a few rectangles; past a few dozen, their bounding box.
struct Region {
    std::vector<ClipRect> rects;
    ClipRect box;  // bounding box of the rectangles
    void Add(const ClipRect& r);
    void Clear() { rects.clear(), box = {}; }
    bool Empty() const { return rects.empty(); }
};

class Framebuffer {
public:
    void Resize(int width, int height);
    int width() const { return _w; }
    int height() const { return _h; }
    // Opaque XRGB pixels (alpha always 255), top row first.
    const std::uint32_t* pixels() const { return _px.data(); }
    // The whole frame copied out (a layer kept for the frames to come), and back.
    void SaveTo(std::vector<std::uint32_t>& out);
    void RestoreFrom(const std::vector<std::uint32_t>& in);
    // Brings back a kept copy of the frame where only area can differ from it. The copy is
    // made when the next drawing needs it; a blit that covers area reads the kept pixels under
    // it straight away, so a fade over a kept screen is one pass over the frame. FinishRestore
    // makes a pending copy now (before the pixels are read).
    void RestoreLater(const std::vector<std::uint32_t>& in, const Region& area);
    void FinishRestore();
    // Every pixel drawn since ResetTouched lies in this region.
    const Region& touched() const { return _touched; }
    void ResetTouched() { _touched.Clear(); }
    Region Whole() const;

    void SetClip(const ClipRect* clip);  // null: the whole frame
    void Clear(std::uint32_t argb);
    // Copies a block with its top-left corner at (x, y), its alpha scaled by alpha (0..255).
    void Blit(const PixelBlock& block, int x, int y, int alpha);
    // Blends a colour (straight RGBA in 0..1) over a rectangle.
    void FillRect(int x, int y, int w, int h, const Color& color);
    // Blends a colour over a convex quad (corners in order), anti-aliased at its edges.
    void FillQuad(const Vec2 corners[4], const Color& color);

private:
    void Touch(int x0, int y0, int x1, int y1);

    int _w = 0, _h = 0;
    std::vector<std::uint32_t> _px;
    ClipRect _clip;
    Region _touched;
    const std::vector<std::uint32_t>* _restore = nullptr;  // a pending RestoreLater
    Region _restoreArea;
};

}  // namespace platform
