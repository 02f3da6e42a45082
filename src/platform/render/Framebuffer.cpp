// The per-pixel loops here run every frame; they stay optimised in debug builds too (the
// sanitizer builds that run the tests would otherwise spend most of their time in them).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/Framebuffer.h"
#include "platform/render/BlendRuns.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Rounds to nearest, with halves going up: 0.5 * 255 = 127.5 becomes 128.
inline std::uint8_t To8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Coverage scales alpha first, and the channels are then multiplied by that same product. For
// components up to 1 no channel byte exceeds the alpha byte, which lets the blends add without a
// carry into the next channel. White at alpha 0.5 gives 0x80808080.
std::uint32_t Premultiply(const Color& c, float coverage = 1) {
    float a = std::clamp(c.a, 0.f, 1.f) * coverage;
    std::uint32_t A = To8(a);
    return (A << 24) | (std::uint32_t(To8(c.r * a)) << 16) | (std::uint32_t(To8(c.g * a)) << 8) | To8(c.b * a);
}

}  // namespace

// rgba must hold height pixels with rowColours, and width * height without it, since the loop
// reads as many as the block stores.
PixelBlock ToPremultiplied(const std::uint32_t* rgba, int width, int height, bool rowColours) {
    PixelBlock b;
    b.width = width;
    b.height = height;
    b.rowColours = rowColours;
    b.pixels.resize(rowColours ? static_cast<std::size_t>(height) : static_cast<std::size_t>(width) * height);
    // Neighbours are often the same pixel (the inside of a picture, its clear margins).
    std::uint32_t last = 0, lastOut = 0;
    // The starting pair of 0 and 0 is already a right answer, as a clear black pixel premultiplies
    // to 0, so the first pixel needs no special case.
    for (std::size_t i = 0; i < b.pixels.size(); ++i) {
        const std::uint32_t p = rgba[i];
        if (p != last) last = p, lastOut = PremultipliedPixel(p);
        b.pixels[i] = lastOut;
    }
    b.Analyze();  // which also says whether it is opaque
    return b;
}

namespace {

// The first column from x on (before end) whose pixel is opaque, or is not (opaque false), or
// end; four pixels at a time where the processor has SSE2.
int SkipWhile(const std::uint32_t* p, int x, int end, bool opaque) {
#if defined(__SSE2__)
    // Each compared lane gives one bit of m, set where alpha is 255. A group that is not wholly of
    // the skipped kind ends the loop, and the plain loop below finds the exact column in it, as
    // well as finishing the last few pixels. Skipping opaque pixels with m = 0011 stops here and
    // then moves on by two.
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const int all = opaque ? 0xf : 0;
    for (; x + 4 <= end; x += 4) {
        __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)), full);
        int m = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, full)));
        if (m != all) break;
    }
#endif
    while (x < end && ((p[x] >> 24) == 255) == opaque) ++x;
    return x;
}

}  // namespace

// Must run again after pixels change, because Blit trusts these spans without looking at the
// pixels. Columns are stored in 16 bits, so a width has to fit in them.
void PixelBlock::Analyze() {
    rows.assign(height, Row{});
    opaque = width > 0 && height > 0;
    if (rowColours) {
        const auto w = static_cast<std::uint16_t>(width);
        for (int y = 0; y < height; ++y) {
            std::uint32_t a = pixels[y] >> 24;
            opaque = opaque && a == 255;
            // A clear row gets the empty span [0, 0). A half-clear one gets [0, w) with no opaque
            // run, so it is blended across its whole width.
            rows[y] = {0, a ? w : std::uint16_t(0), 0, a == 255 ? w : std::uint16_t(0), true};
        }
        return;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* p = &pixels[static_cast<std::size_t>(y) * width];
        int b = 0, e = width;
        while (b < e && (p[b] >> 24) == 0) ++b;
        while (e > b && (p[e - 1] >> 24) == 0) --e;
        // The best run starts empty at b, so a row without opaque pixels keeps a zero-length run
        // inside its span. Of equally long runs the first stays. Alphas 0, 255, 255, 128, 255 give
        // the span [1, 5) and the run [1, 3).
        int bestB = b, bestE = b;
        for (int x = b; x < e;) {
            x = SkipWhile(p, x, e, false);  // to the next opaque pixel
            if (x >= e) break;
            const int s = x;
            x = SkipWhile(p, x, e, true);  // to the end of its run
            if (x - s > bestE - bestB) bestB = s, bestE = x;
        }
        // One row whose opaque run is narrower than the block is enough to make the whole block
        // not opaque.
        if (bestE - bestB != width) opaque = false;
        // The clear ends are compared too, so a uniform row is either empty or filled from column
        // 0 to width.
        bool uniform = std::all_of(p + 1, p + width, [&](std::uint32_t v) { return v == p[0]; });
        rows[y] = {static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(e), static_cast<std::uint16_t>(bestB),
                   static_cast<std::uint16_t>(bestE), uniform};
    }
}

// A pending restore is dropped because its offsets were worked out for the old size. SetClip comes
// last, as it reads the new _w and _h.
void Framebuffer::Resize(int width, int height) {
    _w = std::max(1, width);
    _h = std::max(1, height);
    _px.assign(static_cast<std::size_t>(_w) * _h, 0xff000000u);
    _restore = nullptr;
    _touched = Whole();
    SetClip(nullptr);
}

// A rectangle already inside a held one adds nothing. Others may overlap, so the same pixel can
// lie in several rectangles.
void Region::Add(const ClipRect& r) {
    if (r.Empty()) return;
    for (const ClipRect& have : rects)
        if (have.Contains(r)) return;
    // With no rectangles yet, box is taken from r alone; joining it with the default box would
    // stretch it to the origin.
    box = rects.empty() ? r
                        : ClipRect{std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1),
                                   std::max(box.y1, r.y1)};
    // box already includes r here, so replacing the list loses no area: adding to 48 rectangles
    // leaves one.
    if (rects.size() >= 48) rects.assign(1, box);
    else rects.push_back(r);
}

Region Framebuffer::Whole() const {
    Region r;
    r.Add({0, 0, _w, _h});
    return r;
}

void Framebuffer::Touch(int x0, int y0, int x1, int y1) { _touched.Add({x0, y0, x1, y1}); }

// The pending copy has to be made first, or out would receive the pixels that the restore was
// meant to replace.
void Framebuffer::SaveTo(std::vector<std::uint32_t>& out) {
    FinishRestore();
    out = _px;
}

void Framebuffer::RestoreFrom(const std::vector<std::uint32_t>& in) {
    _restore = nullptr;
    if (in.size() == _px.size()) _px = in;
    Touch(0, 0, _w, _h);
}

// Only a pointer to in is kept, so the caller must leave that vector alive and unchanged until the
// restore is finished or dropped. There is room for one pending restore, hence the earlier one is
// completed first. Clamping lets FinishRestore copy without bounds checks, and rectangles outside
// the frame become empty and are not added.
void Framebuffer::RestoreLater(const std::vector<std::uint32_t>& in, const Region& area) {
    FinishRestore();
    if (in.size() != _px.size()) return;
    _restoreArea.Clear();
    for (const ClipRect& r : area.rects)
        _restoreArea.Add({std::clamp(r.x0, 0, _w), std::clamp(r.y0, 0, _h), std::clamp(r.x1, 0, _w),
                          std::clamp(r.y1, 0, _h)});
    if (!_restoreArea.Empty()) _restore = &in;
}

// Clearing _restore at the end makes a second call do nothing, so drawing methods can call this
// freely.
void Framebuffer::FinishRestore() {
    if (!_restore) return;
    for (const ClipRect& a : _restoreArea.rects) {
        for (int row = a.y0; row < a.y1; ++row) {
            std::size_t at = static_cast<std::size_t>(row) * _w + a.x0;
            std::memcpy(&_px[at], _restore->data() + at, static_cast<std::size_t>(a.x1 - a.x0) * 4);
        }
        Touch(a.x0, a.y0, a.x1, a.y1);
    }
    _restore = nullptr;
}

// The clip is kept inside the frame because the drawing methods index _px from it with no further
// check. One wholly outside becomes empty and nothing is drawn.
void Framebuffer::SetClip(const ClipRect* clip) {
    if (!clip) {
        _clip = {0, 0, _w, _h};
        return;
    }
    _clip = {std::clamp(clip->x0, 0, _w), std::clamp(clip->y0, 0, _h), std::clamp(clip->x1, 0, _w),
             std::clamp(clip->y1, 0, _h)};
}

// Ignores the clip. A pending restore can be dropped rather than made, since every pixel is
// overwritten.
void Framebuffer::Clear(std::uint32_t argb) {
    _restore = nullptr;
    std::uint32_t v = argb | 0xff000000u;
    std::uint32_t* p = _px.data();
    for (std::size_t i = 0, n = _px.size(); i < n; ++i) p[i] = v;
    Touch(0, 0, _w, _h);
}

void Framebuffer::Blit(const PixelBlock& b, int x, int y, int alpha) {
    if (alpha <= 0 || b.width <= 0 || b.height <= 0) return;
    int x0 = std::max(x, _clip.x0), x1 = std::min(x + b.width, _clip.x1);
    int y0 = std::max(y, _clip.y0), y1 = std::min(y + b.height, _clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    // A pending restore: a blit over some of its rectangles, and apart from the others, blends
    // over the kept pixels directly (and copies them where the block leaves the frame as it is;
    // elsewhere in the blit the frame is the kept copy already), and those are done; the others
    // stay pending. A blit partly over a rectangle has them all copied back first.
    const std::uint32_t* under = nullptr;
    if (_restore) {
        const ClipRect me{x0, y0, x1, y1};
        bool inside = false, apart = true;
        for (const ClipRect& a : _restoreArea.rects) {
            if (me.Contains(a)) inside = true;
            else if (a.x0 < x1 && x0 < a.x1 && a.y0 < y1 && y0 < a.y1) apart = false;
        }
        if (!apart) {
            FinishRestore();
        } else if (inside) {
            // This points into the caller's vector, so it stays usable below even when _restore is
            // cleared.
            under = _restore->data();
            Region rest;
            for (const ClipRect& a : _restoreArea.rects)
                if (!me.Contains(a)) rest.Add(a);
            _restoreArea = rest;
            if (_restoreArea.Empty()) _restore = nullptr;
        }
    }
    Touch(x0, y0, x1, y1);
    // Without rows matching the height, each row is taken as one span: copied if the block is
    // opaque, blended otherwise.
    bool spans = static_cast<int>(b.rows.size()) == b.height;
    // Source columns [c0, c1) land on frame columns [x0, x1).
    const int c0 = x0 - x, c1 = x1 - x;
    const std::uint32_t k = static_cast<std::uint32_t>(std::min(alpha, 255));
    for (int row = y0; row < y1; ++row) {
        int sy = row - y;
        // Row pointers start at source column c0 and frame column x0; spans are shifted to match.
        const std::uint32_t* s = b.rowColours ? &b.pixels[sy] : &b.pixels[static_cast<std::size_t>(sy) * b.width + c0];
        std::uint32_t* d = &_px[static_cast<std::size_t>(row) * _w + x0];
        const std::uint32_t* u = under ? under + (static_cast<std::size_t>(row) * _w + x0) : d;
        const int n = c1 - c0;
        int from = 0, to = n, ob = 0, oe = 0;
        bool uniform = false;
        if (spans) {
            const PixelBlock::Row& r = b.rows[sy];
            // With c0 = 3, c1 = 10 and a row whose span is [1, 10) and opaque run [2, 8), from is
            // 0, to is 7, ob is 0 and oe is 5: five pixels are copied and two blended.
            from = std::max(0, r.begin - c0);
            to = std::min(c1, int(r.end)) - c0;
            ob = std::clamp(r.opaqueBegin - c0, from, to);
            oe = std::clamp(r.opaqueEnd - c0, ob, to);
            uniform = r.uniform;
        } else if (b.opaque) {
            oe = to;
        }
        // Nothing of the block shows in this row, but its restore already counts as done, so the
        // kept pixels must still be copied.
        if (to <= from) {
            if (under) std::memcpy(d, u, static_cast<std::size_t>(n) * 4);
            continue;
        }
        if (under) {
            if (from > 0) std::memcpy(d, u, static_cast<std::size_t>(from) * 4);
            if (to < n) std::memcpy(d + to, u + to, static_cast<std::size_t>(n - to) * 4);
        }
        if (uniform) {
            // A rowColours block has a single pixel here, while the runs below read one for each
            // column; it therefore relies on Analyze having marked its rows uniform.
            std::uint32_t c = b.rowColours ? s[0] : s[from];
            BlendColorRun(k < 255 ? Scale(c, k) : c, u + from, d + from, to - from);
            continue;
        }
        // Scaled by k, even opaque pixels let the frame through, so the opaque run cannot be
        // copied.
        if (k < 255) {
            BlendScaledRun(s + from, u + from, d + from, to - from, k);
            continue;
        }
        if (ob > from) BlendRun(s + from, u + from, d + from, ob - from);
        if (oe > ob) std::memcpy(d + ob, s + ob, static_cast<std::size_t>(oe - ob) * 4);
        // With no opaque run, ob and oe both equal from, the first two steps do nothing and this
        // blend covers the whole span once.
        int tail = std::max(oe, from);
        if (to > tail) BlendRun(s + tail, u + tail, d + tail, to - tail);
    }
}

void Framebuffer::FillRect(int x, int y, int w, int h, const Color& color) {
    std::uint32_t c = Premultiply(color);
    if ((c >> 24) == 0) return;
    int x0 = std::max(x, _clip.x0), x1 = std::min(x + w, _clip.x1);
    int y0 = std::max(y, _clip.y0), y1 = std::min(y + h, _clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    // The blend reads the frame, so pending pixels must be in place first. Coming after the early
    // returns, this leaves the restore pending when nothing is drawn.
    FinishRestore();
    Touch(x0, y0, x1, y1);
    std::uint32_t k = 255 - (c >> 24);
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* d = &_px[static_cast<std::size_t>(row) * _w + x0];
        if (k == 0) {
            std::fill(d, d + (x1 - x0), c);
        } else {
            // The frame stays opaque: for alpha 128, k is 127 and the alpha becomes 128 + 127 =
            // 255.
            for (int i = 0; i < x1 - x0; ++i) d[i] = c + Scale(d[i], k);
        }
    }
}

void Framebuffer::FillQuad(const Vec2 q[4], const Color& color) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x), maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y), maxY = std::max(maxY, q[i].y);
    }
    // An infinite corner makes one of these bounds infinite, and the quad is then not drawn.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    minX = std::max(minX, -1.f), minY = std::max(minY, -1.f);
    maxX = std::min(maxX, float(_w) + 1), maxY = std::min(maxY, float(_h) + 1);
    int x0 = std::max(_clip.x0, static_cast<int>(std::floor(minX))), x1 = std::min(_clip.x1, static_cast<int>(std::ceil(maxX)) + 1);
    int y0 = std::max(_clip.y0, static_cast<int>(std::floor(minY))), y1 = std::min(_clip.y1, static_cast<int>(std::ceil(maxY)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    FinishRestore();
    Touch(x0, y0, x1, y1);
    // Signed distances to the four edges (inside positive, whatever the winding).
    float nx[4], ny[4], off[4];
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = q[i];
        const Vec2& b = q[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    // area is twice the signed area, and its sign tells the winding. Corners (0,0), (4,0), (4,4),
    // (0,4) sum to 32, so the first edge gets the normal (0, 1), pointing inwards; the reverse
    // order flips both the sum and the raw normals.
    float sign = area >= 0 ? 1.f : -1.f;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = q[i];
        const Vec2& b = q[(i + 1) % 4];
        float ex = b.x - a.x, ey = b.y - a.y;
        float len = std::sqrt(ex * ex + ey * ey);
        if (len < 1e-6f) len = 1e-6f;
        nx[i] = -ey / len * sign;
        ny[i] = ex / len * sign;
        off[i] = -(nx[i] * a.x + ny[i] * a.y);
    }
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* d = &_px[static_cast<std::size_t>(y) * _w];
        float py = y + 0.5f;
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f;
            float cov = 1;
            for (int i = 0; i < 4; ++i) {
                float dist = nx[i] * px + ny[i] * py + off[i];
                // The distance from the pixel's centre stands in for the covered share: a centre
                // on the edge gives 0.5, and half a pixel inside gives 1. A vertical left edge at
                // 3.25 leaves pixel 3 with 0.25 + 0.5 = 0.75. The smallest of the four values
                // counts.
                cov = std::min(cov, std::clamp(dist + 0.5f, 0.f, 1.f));
                if (cov <= 0) break;
            }
            if (cov <= 0) continue;
            d[x] = Over(Premultiply(color, cov), d[x]);
        }
    }
}

}  // namespace platform
