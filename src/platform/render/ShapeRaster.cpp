// The per-pixel loops here run every frame; they stay optimised in debug builds too (the
// sanitizer builds that run the tests would otherwise spend most of their time in them).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The two above for four pixels at once, step by step as they are worked out one at a time
// (the operands of each minimum and maximum in the order std::min and std::max compare them),
// so each lane is the same float.
inline __m128 RoundedRectDistance4(__m128 px, __m128 py, float hx, float hy, float r) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 qx = _mm_sub_ps(_mm_and_ps(px, magnitude), _mm_set1_ps(hx - r));
    __m128 qy = _mm_sub_ps(_mm_and_ps(py, magnitude), _mm_set1_ps(hy - r));
    __m128 ox = _mm_max_ps(zero, qx), oy = _mm_max_ps(zero, qy);
    __m128 corner = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ox, ox), _mm_mul_ps(oy, oy)));
    __m128 side = _mm_min_ps(zero, _mm_max_ps(qy, qx));
    return _mm_sub_ps(_mm_add_ps(corner, side), _mm_set1_ps(r));
}

inline __m128 Clamp01x4(__m128 v) { return _mm_min_ps(_mm_set1_ps(1.f), _mm_max_ps(_mm_setzero_ps(), v)); }
#endif

// std::lround of a value in [0, 255], without the library call: a float plus a half is exact
// in double, and truncation rounds it down (checked for every float up to 300).
inline std::uint32_t RoundToByte(float v) { return static_cast<std::uint32_t>(static_cast<double>(v) + 0.5); }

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

    // How a pixel is covered: by the shape (outer), by its fill inside the border (inner),
    // and, where the shape leaves it see-through, by the shadow at distance ds.
    struct Cover {
        float outer = 0, inner = 0, ds = 0;
        bool shadowed = false;
        bool operator==(const Cover&) const = default;
    };

    // The pixel at column x of a row (py: the row's centre from the shape's centre).
    Cover Coverage(int x, float py, const Color& fill) const {
        float px = x + 0.5f - cx;
        Cover k;
        k.outer = Clamp01(0.5f - RoundedRectDistance(px, py, hx, hy, r));
        float a = 0;
        if (k.outer > 0) {
            if (bw > 0) {
                float di = RoundedRectDistance(px, py, hx - bw, hy - bw, innerR);
                k.inner = std::min(Clamp01(0.5f - di), k.outer);
            }
            a = Paint(k, fill).a;
        }
        if (shadow && a < 1) {
            k.shadowed = true;
            k.ds = RoundedRectDistance(px - s.shadowOffset.x, py - s.shadowOffset.y, hx, hy, r);
        }
        return k;
    }

#if defined(__SSE2__)
    // Coverage of columns x to x + 3, their distances worked out side by side.
    void Coverage4(int x, float py, const Color& fill, Cover out[4]) const {
        const __m128 half = _mm_set1_ps(0.5f);
        __m128 px = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), half),
                               _mm_set1_ps(cx));
        __m128 pyv = _mm_set1_ps(py);
        alignas(16) float outer[4], inner[4], ds[4];
        __m128 o = Clamp01x4(_mm_sub_ps(half, RoundedRectDistance4(px, pyv, hx, hy, r)));
        _mm_store_ps(outer, o);
        if (bw > 0)
            _mm_store_ps(inner, _mm_min_ps(o, Clamp01x4(_mm_sub_ps(
                                                   half, RoundedRectDistance4(px, pyv, hx - bw, hy - bw, innerR)))));
        if (shadow)
            _mm_store_ps(ds, RoundedRectDistance4(_mm_sub_ps(px, _mm_set1_ps(s.shadowOffset.x)),
                                                  _mm_set1_ps(py - s.shadowOffset.y), hx, hy, r));
        for (int i = 0; i < 4; ++i) {
            Cover k;
            k.outer = outer[i];
            float a = 0;
            if (k.outer > 0) {
                if (bw > 0) k.inner = inner[i];
                a = Paint(k, fill).a;
            }
            if (shadow && a < 1) {
                k.shadowed = true;
                k.ds = ds[i];
            }
            out[i] = k;
        }
    }
#endif

    // The covers of one row, four columns at a time where the processor has SSE2.
    class RowCovers {
    public:
        RowCovers(const ShapeGeometry& g, float py, const Color& fill) : _g(g), _py(py), _fill(fill) {}
        Cover At(int x) {
#if defined(__SSE2__)
            const int first = x & ~3;
            if (first != _first) {
                _g.Coverage4(first, _py, _fill, _covers);
                _first = first;
            }
            return _covers[x - first];
#else
            return _g.Coverage(x, _py, _fill);
#endif
        }

    private:
        const ShapeGeometry& _g;
        float _py;
        const Color& _fill;
#if defined(__SSE2__)
        int _first = -4;
        Cover _covers[4];
#endif
    };

    // Whether every pixel of the row from column x to the middle is covered as x is: x lies
    // across from the straight part of each outline the pixel is measured against (the shape,
    // inside its border, its shadow), so none of those distances depends on the column from
    // there on. Only for a shape whose shadow does not move across (a mirrored one). The tests
    // below are the distance's own terms, worked out as RoundedRectDistance works them out.
    bool FlatToMiddle(int x, float py) const {
        float px = x + 0.5f - cx;
        auto flat = [px](float qyOf, float halfX, float halfY, float radius) {
            float qx = std::fabs(px) - (halfX - radius);
            float qy = std::fabs(qyOf) - (halfY - radius);
            return qx <= 0 && qx <= qy;
        };
        if (!flat(py, hx, hy, r)) return false;
        if (bw > 0 && !flat(py, hx - bw, hy - bw, innerR)) return false;
        return !shadow || flat(py - s.shadowOffset.y, hx, hy, r);
    }

    // Whether every pixel of the row at py from the edge to column x is covered as in the row
    // at pyAbove: both rows lie across from the straight sides of every outline (the shape,
    // inside its border, its shadow), and so does column x, the innermost of them, so no
    // distance there depends on the row. Only for a mirrored shape, like FlatToMiddle, whose
    // terms these are too.
    bool SameAsRowAbove(int x, float py, float pyAbove) const {
        float px = x + 0.5f - cx;
        auto straight = [px](float rowY, float halfX, float halfY, float radius) {
            float qx = std::fabs(px) - (halfX - radius);
            float qy = std::fabs(rowY) - (halfY - radius);
            return qy <= 0 && qx >= qy;
        };
        for (float rowY : {py, pyAbove}) {
            if (!straight(rowY, hx, hy, r)) return false;
            if (bw > 0 && !straight(rowY, hx - bw, hy - bw, innerR)) return false;
            if (shadow && !straight(rowY - s.shadowOffset.y, hx, hy, r)) return false;
        }
        return true;
    }

    // The row (made before row y) on the other side of the shadow's middle at the same
    // distance from it, when both rows lie wholly beyond the shape's top or bottom: there only
    // the shadow shows, and it is the same in both. -1 when there is none.
    int ShadowMirror(int y) const {
        if (!shadow) return -1;
        const float m = 2 * (cy + s.shadowOffset.y) - 1 - y;
        const int other = static_cast<int>(m);
        if (other != m || other < 0 || other >= y) return -1;
        const float py = y + 0.5f - cy, pyOther = other + 0.5f - cy;
        // A whole pixel beyond the edge leaves no cover, rounding and all.
        if (std::fabs(py) - hy < 1 || std::fabs(pyOther) - hy < 1) return -1;
        return std::fabs(py - s.shadowOffset.y) == std::fabs(pyOther - s.shadowOffset.y) ? other : -1;
    }

    // Whether the fill covers the pixel wholly (no edge, no border, no shadow showing through):
    // then its colour is the row's.
    bool Interior(const Cover& k) const { return k.outer >= 1 && (bw <= 0 || k.inner >= 1) && !k.shadowed; }

    // The shape's own colour over the pixel, premultiplied.
    Premul Paint(const Cover& k, const Color& fill) const {
        if (k.outer <= 0) return {};
        if (bw <= 0) return FromColor(fill, k.outer);
        // The ring and the fill cover disjoint parts of the pixel.
        Premul ring = FromColor(s.border, k.outer - k.inner);
        Premul f = FromColor(fill, k.inner);
        return {ring.r + f.r, ring.g + f.g, ring.b + f.b, ring.a + f.a};
    }

    std::uint32_t Colour(const Cover& k, const Color& fill) const {
        Premul c = Paint(k, fill);
        if (k.shadowed) {
            float e = SoftEdge(k.ds, s.shadowBlur);
            if (e > 0.002f) c = Over(c, FromColor(s.shadow, e));
        }
        if (c.a <= 0) return 0;
        auto to8 = [](float v) { return RoundToByte(Clamp01(v) * 255.f); };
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
    for (int y = 0; y < img.height; ++y) {
        float py = y + 0.5f - g.cy;
        Color fill = g.RowFill(y);
        std::uint32_t* row = &img.pixels[static_cast<std::size_t>(y) * img.width];
        for (int x = 0; x < img.width; ++x) row[x] = g.Colour(g.Coverage(x, py, fill), fill);
    }
    return img;
}

PixelBlock ToPremultiplied(const RasterImage& image) {
    return ToPremultiplied(image.pixels.data(), image.width, image.height, image.rowColours);
}

namespace {

// The fast rasterizer, writing each colour it works out through convert (as it is, or
// premultiplied): a colour is converted once, where it is worked out, and copied from there.
// uniformFrom (when given, for a mirrored shape): per row, the first column from which the row
// is one colour up to its mirror column (half the width when it is not).
template <class Convert>
RasterImage Rasterize(const ShapeStyle& s, Convert convert, std::vector<int>* uniformFrom = nullptr) {
    if (s.width <= 0 || s.height <= 0) return {};
    ShapeGeometry g(s);
    if (g.r <= 0 && g.bw <= 0 && !g.shadow) {
        // A plain rectangle: every pixel centre lies at least half a pixel inside its edges, so
        // the fill covers each wholly and a row is the colour of its first pixel.
        RasterImage img;
        img.width = s.width;
        img.height = s.height;
        img.rowColours = true;
        img.pixels.resize(static_cast<std::size_t>(s.height));
        bool plain = true;
        for (int y = 0; y < s.height && plain; ++y) {
            float py = y + 0.5f - g.cy;
            Color fill = g.RowFill(y);
            ShapeGeometry::Cover k = g.Coverage(0, py, fill);
            plain = g.Interior(k);
            img.pixels[y] = convert(g.Colour(k, fill));
        }
        if (plain) return img;
    }
    RasterImage img = Prepare(g);
    if (uniformFrom) uniformFrom->assign(static_cast<std::size_t>(img.height), (img.width + 1) / 2);
    // The pixels the fill covers wholly have the row's colour. They lie between the row's
    // edges (the distance to the outline only grows away from the centre), so each row is
    // worked out pixel by pixel from both ends up to its first such pixel, and filled between.
    // A pixel covered as the one before it (along the straight edges, in the shadow above and
    // below) has its colour. A shadow straight below (or none) leaves the right half the mirror
    // image of the left (pixel centres lie exactly opposite about the centre).
    // So does one covered as the last one worked out in its column (beside the shape, where
    // only the distance across counts), unless the shape's own fill shows and has changed.
    const bool mirrored = !g.shadow || s.shadowOffset.x == 0;
    struct Known {
        ShapeGeometry::Cover cover{-1, -1, 0, false};
        Color fill;
        std::uint32_t colour = 0;
    };
    std::vector<Known> column(static_cast<std::size_t>(img.width));
    // Where only the shadow shows, a pixel's colour depends on its distance to the shadow's
    // outline alone, and the same distances come back (across the diagonal of a corner, above
    // and below the shadow's middle): the colours worked out, by distance.
    struct Shadowed {
        std::uint32_t ds = 0;  // the distance's bits
        std::uint32_t colour = 0;
        bool known = false;
    };
    std::vector<Shadowed> byDistance(g.shadow ? 1024 : 0);
    // The row above, in a mirrored shape: its first pixel the fill covers wholly, if it was
    // found pixel by pixel (else -1), where it lies and its fill.
    int aboveInterior = -1;
    float aboveY = 0;
    Color aboveFill;
    for (int y = 0; y < img.height; ++y) {
        float py = y + 0.5f - g.cy;
        Color fill = g.RowFill(y);
        std::uint32_t* row = &img.pixels[static_cast<std::size_t>(y) * img.width];
        // Along the straight sides, a row whose pixels up to that first covered one are
        // covered as the row above, in the same fill, is the row above again.
        if (mirrored && aboveInterior >= 0 && fill == aboveFill && g.SameAsRowAbove(aboveInterior, py, aboveY)) {
            std::memcpy(row, row - img.width, static_cast<std::size_t>(img.width) * sizeof *row);
            if (uniformFrom) (*uniformFrom)[y] = (*uniformFrom)[y - 1];
            aboveY = py;
            continue;
        }
        if (int other = g.ShadowMirror(y); other >= 0) {
            std::memcpy(row, &img.pixels[static_cast<std::size_t>(other) * img.width],
                        static_cast<std::size_t>(img.width) * sizeof *row);
            if (uniformFrom) (*uniformFrom)[y] = (*uniformFrom)[other];
            aboveInterior = -1;
            continue;
        }
        ShapeGeometry::Cover last{-1, -1, 0, false};
        std::uint32_t lastColour = 0;
        ShapeGeometry::RowCovers covers(g, py, fill);
        auto pixel = [&](int x) {
            ShapeGeometry::Cover k = covers.At(x);
            if (!(k == last)) {
                Known& above = column[static_cast<std::size_t>(x)];
                last = k;
                if (k == above.cover && (k.outer <= 0 || fill == above.fill)) {
                    lastColour = above.colour;
                } else if (k.outer <= 0 && k.shadowed) {
                    std::uint32_t bits;
                    std::memcpy(&bits, &k.ds, sizeof bits);
                    Shadowed& known = byDistance[(bits * 0x9e3779b1u) >> 22];
                    if (!known.known || known.ds != bits) known = {bits, convert(g.Colour(k, fill)), true};
                    lastColour = known.colour;
                    above = {k, fill, lastColour};
                } else {
                    lastColour = convert(g.Colour(k, fill));
                    above = {k, fill, lastColour};
                }
            }
            row[x] = lastColour;
            return g.Interior(k);
        };
        if (mirrored) {
            const int half = (img.width + 1) / 2;
            int left = 0, flat = half;
            while (left < half && !pixel(left)) {
                if (g.FlatToMiddle(left, py)) {  // the rest of the half is this pixel again
                    std::fill(row + left + 1, row + half, row[left]);
                    flat = left;
                    left = half;
                    break;
                }
                ++left;
            }
            if (uniformFrom) (*uniformFrom)[y] = left < half ? left : flat;
            for (int x = 0; x < left; ++x) row[img.width - 1 - x] = row[x];
            if (left < half) std::fill(row + left + 1, row + img.width - left, row[left]);
            aboveInterior = left < half ? left : -1;
            aboveY = py;
            aboveFill = fill;
            continue;
        }
        int left = 0;
        while (left < img.width && !pixel(left)) ++left;
        if (left == img.width) continue;
        int right = img.width - 1;
        while (right > left && !pixel(right)) --right;
        if (right > left + 1) std::fill(row + left + 1, row + right, row[left]);
    }
    return img;
}

}  // namespace

ShapeTexture RasterizeShapeParts(const ShapeStyle& s) {
    std::vector<int> uniformFrom;
    RasterImage img = Rasterize(s, [](std::uint32_t c) { return PremultipliedPixel(c); }, &uniformFrom);
    ShapeTexture t;
    t.originX = img.originX;
    t.originY = img.originY;
    const int w = img.width, h = img.height;
    const int middleX = uniformFrom.empty() || img.rowColours ? w : *std::max_element(uniformFrom.begin(), uniformFrom.end());
    // Worth it only where the middle is wide (a card); its rows are one colour each.
    if (middleX * 2 + 64 > w) {
        t.block.width = w;
        t.block.height = h;
        t.block.rowColours = img.rowColours;
        t.block.pixels = std::move(img.pixels);
        t.block.Analyze();
        return t;
    }
    t.middleX = middleX;
    t.rightX = w - middleX;
    auto part = [&](PixelBlock& b, int from, int width) {
        b.width = width;
        b.height = h;
        b.pixels.resize(static_cast<std::size_t>(width) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&b.pixels[static_cast<std::size_t>(y) * width], &img.pixels[static_cast<std::size_t>(y) * w + from],
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        b.Analyze();
    };
    part(t.block, 0, middleX);
    part(t.right, t.rightX, middleX);
    t.middle.width = t.rightX - middleX;
    t.middle.height = h;
    t.middle.rowColours = true;
    t.middle.pixels.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) t.middle.pixels[y] = img.pixels[static_cast<std::size_t>(y) * w + middleX];
    t.middle.Analyze();
    t.split = true;
    return t;
}

RasterImage RasterizeShape(const ShapeStyle& s) {
    return Rasterize(s, [](std::uint32_t c) { return c; });
}

ShapeTexture RasterizeShapeTexture(const ShapeStyle& s) {
    RasterImage img = Rasterize(s, [](std::uint32_t c) { return PremultipliedPixel(c); });
    ShapeTexture t;
    t.originX = img.originX;
    t.originY = img.originY;
    t.block.width = img.width;
    t.block.height = img.height;
    t.block.rowColours = img.rowColours;
    t.block.pixels = std::move(img.pixels);
    t.block.Analyze();
    return t;
}

}  // namespace platform
