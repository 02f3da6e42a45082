// The per-pixel loops here run every frame; they stay optimised in debug builds too (the
// sanitizer builds that run the tests would otherwise spend most of their time in them).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Signed distance from p to a rounded rectangle centred at the origin with half size h and
// corner radius r (negative inside).
float RoundedRectDistance(float px, float py, float hx, float hy, float r) {
    float qx = std::fabs(px) - (hx - r);
    float qy = std::fabs(py) - (hy - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

Premul Over(Premul top, Premul bottom) {
    float k = 1 - top.a;
    return {top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

Premul FromColor(const Color& c, float coverage) {
    float a = Clamp01(c.a) * coverage;
    return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

// A smooth falloff that looks like a Gaussian blur of the shape's edge: 1 deep inside, 0 at
// blur outside. The logistic curve is close to the error function and cheap.
float SoftEdge(float distance, float blur) {
    if (blur <= 0.5f) return Clamp01(0.5f - distance);
    float t = distance / (blur * 0.5f);
    return 1.f / (1.f + std::exp(2.2f * t));
}

// One shape's geometry in the image's pixels, and the colour of one pixel of it.
struct ShapeGeometry {
    const ShapeStyle& s;
    int pad = 0;
    float hx = 0, hy = 0, r = 0, bw = 0, innerR = 0, cx = 0, cy = 0;
    bool shadow = false;

    explicit ShapeGeometry(const ShapeStyle& style) : s(style) {
        if (s.HasShadow())
            pad = static_cast<int>(std::ceil(s.shadowBlur * 1.5f +
                                             std::max(std::fabs(s.shadowOffset.x), std::fabs(s.shadowOffset.y)))) + 1;
        hx = s.width * 0.5f, hy = s.height * 0.5f;
        r = std::clamp(s.cornerRadius, 0.f, std::min(hx, hy));
        bw = std::clamp(s.borderWidth, 0.f, std::min(hx, hy));
        innerR = std::max(r - bw, 0.f);
        cx = pad + hx, cy = pad + hy;
        shadow = s.HasShadow();
    }

    // The fill colour of row y (the gradient's colour there).
    Color RowFill(int y) const {
        float t = Clamp01((y + 0.5f - pad) / s.height);
        Color fill = s.fill;
        if (s.gradient) {
            fill.r = s.fill.r + (s.fillBottom.r - s.fill.r) * t;
            fill.g = s.fill.g + (s.fillBottom.g - s.fill.g) * t;
            fill.b = s.fill.b + (s.fillBottom.b - s.fill.b) * t;
            fill.a = s.fill.a + (s.fillBottom.a - s.fill.a) * t;
        }
        return fill;
    }

    // The pixel at column x of a row (py: the row's centre from the shape's centre). interior:
    // whether the fill covers it wholly (no edge, no border, no shadow showing through).
    std::uint32_t Pixel(int x, float py, const Color& fill, bool& interior) const {
        float px = x + 0.5f - cx;
        float d = RoundedRectDistance(px, py, hx, hy, r);
        float outer = Clamp01(0.5f - d);
        interior = outer >= 1;
        Premul c;
        if (outer > 0) {
            if (bw > 0) {
                // The ring and the fill cover disjoint parts of the pixel.
                float di = RoundedRectDistance(px, py, hx - bw, hy - bw, innerR);
                float inner = std::min(Clamp01(0.5f - di), outer);
                interior = interior && inner >= 1;
                Premul ring = FromColor(s.border, outer - inner);
                Premul f = FromColor(fill, inner);
                c = {ring.r + f.r, ring.g + f.g, ring.b + f.b, ring.a + f.a};
            } else {
                c = FromColor(fill, outer);
            }
        }
        if (shadow && c.a < 1) {
            interior = false;
            float ds = RoundedRectDistance(px - s.shadowOffset.x, py - s.shadowOffset.y, hx, hy, r);
            float k = SoftEdge(ds, s.shadowBlur);
            if (k > 0.002f) c = Over(c, FromColor(s.shadow, k));
        }
        if (c.a <= 0) return 0;
        auto to8 = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.f)); };
        float a = c.a;
        std::uint32_t R = to8(c.r / a), G = to8(c.g / a), B = to8(c.b / a), A = to8(a);
        return (R << 24) | (G << 16) | (B << 8) | A;
    }
};

RasterImage Prepare(const ShapeGeometry& g) {
    RasterImage img;
    img.originX = img.originY = g.pad;
    img.width = g.s.width + 2 * g.pad;
    img.height = g.s.height + 2 * g.pad;
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, 0);
    return img;
}

}  // namespace

RasterImage RasterizeShapeEveryPixel(const ShapeStyle& s) {
    if (s.width <= 0 || s.height <= 0) return {};
    ShapeGeometry g(s);
    RasterImage img = Prepare(g);
    bool interior = false;
    for (int y = 0; y < img.height; ++y) {
        float py = y + 0.5f - g.cy;
        Color fill = g.RowFill(y);
        std::uint32_t* row = &img.pixels[static_cast<std::size_t>(y) * img.width];
        for (int x = 0; x < img.width; ++x) row[x] = g.Pixel(x, py, fill, interior);
    }
    return img;
}

RasterImage RasterizeShape(const ShapeStyle& s) {
    if (s.width <= 0 || s.height <= 0) return {};
    ShapeGeometry g(s);
    RasterImage img = Prepare(g);
    // The pixels the fill covers wholly have the row's colour. They lie between the row's
    // edges (the distance to the outline only grows away from the centre), so each row is
    // worked out pixel by pixel from both ends up to its first such pixel, and filled between.
    bool interior = false;
    for (int y = 0; y < img.height; ++y) {
        float py = y + 0.5f - g.cy;
        Color fill = g.RowFill(y);
        std::uint32_t* row = &img.pixels[static_cast<std::size_t>(y) * img.width];
        int left = 0;
        for (; left < img.width; ++left) {
            row[left] = g.Pixel(left, py, fill, interior);
            if (interior) break;
        }
        if (left == img.width) continue;
        int right = img.width - 1;
        for (; right > left; --right) {
            row[right] = g.Pixel(right, py, fill, interior);
            if (interior) break;
        }
        if (right > left + 1) std::fill(row + left + 1, row + right, row[left]);
    }
    return img;
}

}  // namespace platform
