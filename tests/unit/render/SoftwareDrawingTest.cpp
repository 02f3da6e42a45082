// The short cuts of the software drawing (blending several pixels at once, filling the inside
// of a shape a row at a time) give exactly the pixels of the plain per-pixel rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "platform/render/Framebuffer.h"
#include "platform/render/ShapeRaster.h"

using namespace platform;

namespace {

// The plain rule: every channel of the block scaled by alpha / 255 (rounded), then drawn over
// the frame's pixel: d = s + d * (255 - sa) / 255.
std::uint32_t Div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

std::uint32_t ScalePixel(std::uint32_t p, std::uint32_t k) {
    std::uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= Div255(((p >> sh) & 0xff) * k) << sh;
    return out;
}

std::uint32_t OverPixel(std::uint32_t s, std::uint32_t d) {
    std::uint32_t ia = 255 - (s >> 24), out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= (((s >> sh) & 0xff) + Div255(((d >> sh) & 0xff) * ia)) << sh;
    return out;
}

// A premultiplied block with empty, opaque and translucent pixels, some rows opaque throughout.
PixelBlock RandomBlock(std::mt19937& rng, int w, int h) {
    PixelBlock b;
    b.width = w;
    b.height = h;
    b.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        bool opaqueRow = rng() % 4 == 0;
        if (int kind = rng() % 5; kind < 2) {  // empty, or one colour throughout
            std::uint32_t a = kind == 0 ? 0 : opaqueRow ? 255 : rng() % 256;
            std::uint32_t p = a << 24;
            for (int sh = 0; sh < 24; sh += 8) p |= (rng() % (a + 1)) << sh;
            std::fill_n(b.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w, p);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = opaqueRow ? 255 : std::array<std::uint32_t, 5>{0, 255, 1, 128, 254}[rng() % 5];
            if (!opaqueRow && rng() % 3 == 0) a = rng() % 256;
            std::uint32_t p = a << 24;
            for (int sh = 0; sh < 24; sh += 8) p |= (a ? rng() % (a + 1) : 0) << sh;
            b.pixels[static_cast<std::size_t>(y) * w + x] = p;
        }
    }
    b.Analyze();
    return b;
}

}  // namespace

// A block's rows as Analyze sees them, worked out pixel by pixel: the non-empty span, its
// longest opaque run (the first of equal ones) and whether the row is one colour.
TEST(SoftwareDrawing, RowsAreAnalysedAsPixelByPixel) {
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 6);
        PixelBlock b = RandomBlock(rng, w, h);
        if (round % 5 == 0)  // long opaque and clear stretches, as in shapes and pictures
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::uint32_t& p = b.pixels[static_cast<std::size_t>(y) * w + x];
                    int band = (x * 7 / w + y + round) % 4;
                    p = band == 0 ? 0 : band == 1 ? 0xff336699u : band == 2 ? 0x80203040u : p;
                }
        b.Analyze();
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* p = &b.pixels[static_cast<std::size_t>(y) * w];
            int begin = w, end = 0, bestB = -1, bestE = -1;
            for (int x = 0; x < w; ++x)
                if (p[x] >> 24) begin = std::min(begin, x), end = x + 1;
            if (begin >= end) begin = end = w;  // an empty row: nothing from its end on
            for (int x = begin; x < end; ++x) {
                if ((p[x] >> 24) != 255 || (x > begin && (p[x - 1] >> 24) == 255)) continue;
                int e = x;
                while (e < end && (p[e] >> 24) == 255) ++e;
                if (bestB < 0 || e - x > bestE - bestB) bestB = x, bestE = e;
            }
            if (bestB < 0) bestB = bestE = begin;
            bool uniform = std::all_of(p, p + w, [&](std::uint32_t v) { return v == p[0]; });
            opaque = opaque && bestE - bestB == w;
            const PixelBlock::Row& r = b.rows[y];
            ASSERT_TRUE(r.begin == begin && r.end == end && r.opaqueBegin == bestB && r.opaqueEnd == bestE &&
                        r.uniform == uniform)
                << "round " << round << " row " << y << ": " << r.begin << "-" << r.end << " opaque " << r.opaqueBegin
                << "-" << r.opaqueEnd << ", want " << begin << "-" << end << " opaque " << bestB << "-" << bestE;
        }
        EXPECT_EQ(b.opaque, opaque) << "round " << round;
    }
}

// At every level of vector instructions the processor has (each blends one, four, eight or
// sixteen pixels at once, the rest of a run at the levels below).
TEST(SoftwareDrawing, BlitsAtEveryOpacityGiveThePerPixelBlend) {
    struct Best {
        ~Best() { UseBlendLevel(BestBlendLevel()); }
    } best;
    for (BlendLevel level : {BlendLevel::Plain, BlendLevel::Sse2, BlendLevel::Avx2, BlendLevel::Avx512}) {
        if (level > BestBlendLevel()) continue;
        UseBlendLevel(level);
        SCOPED_TRACE(testing::Message() << "blend level " << static_cast<int>(level));
        std::mt19937 rng(7);
        const int W = 61, H = 23;
        for (int alpha : {255, 254, 200, 128, 23, 1}) {
            for (int round = 0; round < 12; ++round) {
                int w = 1 + static_cast<int>(rng() % 70), h = 1 + static_cast<int>(rng() % 12);
                PixelBlock b = RandomBlock(rng, w, h);
                if (round % 4 == 1) {  // one colour per row, kept as one pixel per row
                    for (int row = 0; row < h; ++row) b.pixels[row] = b.pixels[static_cast<std::size_t>(row) * w];
                    b.pixels.resize(h);
                    b.rowColours = true;
                    b.Analyze();
                }
                auto source = [&](int sx, int sy) {
                    return b.pixels[b.rowColours ? sy : static_cast<std::size_t>(sy) * w + sx];
                };
                int x = static_cast<int>(rng() % 80) - 15, y = static_cast<int>(rng() % 30) - 6;
                Framebuffer fb;
                fb.Resize(W, H);
                std::vector<std::uint32_t> want(W * H);
                for (auto& p : want) p = 0xff000000u | (rng() & 0xffffffu);
                // Every third round the frame's pixels come back from a kept copy as the blit
                // draws; the frame differs from the copy only where the blit lands, or anywhere.
                ClipRect lands{std::clamp(x, 0, W), std::clamp(y, 0, H), std::clamp(x + w, 0, W),
                               std::clamp(y + h, 0, H)};
                ClipRect differs = round % 6 == 0 ? lands : ClipRect{0, 0, W, H};
                std::vector<std::uint32_t> start = want;
                if (round % 3 == 0)
                    for (int row = differs.y0; row < differs.y1; ++row)
                        for (int col = differs.x0; col < differs.x1; ++col) start[row * W + col] = 0xff123456u;
                fb.RestoreFrom(start);
                ClipRect clip{3, 2, W - 4, H - 1};
                if (round % 2) fb.SetClip(&clip);
                if (round % 3 == 0) {
                    Region area;  // in two overlapping pieces
                    area.Add({differs.x0, differs.y0, differs.x1, (differs.y0 + differs.y1 + 1) / 2});
                    area.Add({differs.x0, (differs.y0 + differs.y1) / 2, differs.x1, differs.y1});
                    fb.RestoreLater(want, area);
                }
                fb.Blit(b, x, y, alpha);
                fb.FinishRestore();
                const ClipRect c = round % 2 ? clip : ClipRect{0, 0, W, H};
                for (int row = std::max(y, c.y0); row < std::min(y + h, c.y1); ++row)
                    for (int col = std::max(x, c.x0); col < std::min(x + w, c.x1); ++col) {
                        std::uint32_t s = ScalePixel(source(col - x, row - y), alpha);
                        std::uint32_t& d = want[static_cast<std::size_t>(row) * W + col];
                        d = OverPixel(s, d);
                    }
                std::vector<std::uint32_t> got(fb.pixels(), fb.pixels() + W * H);
                ASSERT_EQ(got, want) << "alpha " << alpha << ", block " << w << "x" << h << " at " << x << "," << y;
            }
        }
    }
}

// Blits drawn while a kept copy is still to be brought back (over all of it, as the curtain
// does, over part of it, overlapping each other, beside it) leave the frame as if the copy had
// been brought back first.
TEST(SoftwareDrawing, BlitsOverAPendingRestoreDrawAsOverTheRestoredFrame) {
    std::mt19937 rng(11);
    const int W = 97, H = 41;
    for (int round = 0; round < 120; ++round) {
        std::vector<std::uint32_t> kept(W * H), start(W * H);
        for (auto& p : kept) p = 0xff000000u | (rng() & 0xffffffu);
        // The frame differs from the kept copy inside the area (a few overlapping rectangles).
        Region area;
        for (int i = 0, n = 1 + static_cast<int>(rng() % 5); i < n; ++i) {
            int ax = static_cast<int>(rng() % W) - 5, ay = static_cast<int>(rng() % H) - 5;
            area.Add({ax, ay, ax + 1 + static_cast<int>(rng() % 40), ay + 1 + static_cast<int>(rng() % 20)});
        }
        start = kept;
        for (const ClipRect& r : area.rects)
            for (int row = std::max(0, r.y0); row < std::min(H, r.y1); ++row)
                for (int col = std::max(0, r.x0); col < std::min(W, r.x1); ++col)
                    start[row * W + col] = 0xff000000u | (rng() & 0xffffffu);
        Framebuffer fast, plain;
        fast.Resize(W, H);
        plain.Resize(W, H);
        fast.RestoreFrom(start);
        plain.RestoreFrom(kept);
        fast.RestoreLater(kept, area);
        ClipRect clip{2, 1, W - 3, H - 2};
        if (round % 3 == 1) fast.SetClip(&clip), plain.SetClip(&clip);
        // Some rounds draw over the rectangles themselves, each blit over one (or a little more),
        // as a logo redrawn where it was: those blend over the kept pixels, the rest stay pending.
        const bool overRects = round % 4 == 3;
        const int blits = overRects ? static_cast<int>(area.rects.size()) : 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < blits; ++i) {
            const bool whole = !overRects && i == 0 && round % 2 == 0;  // over the whole frame
            int w = whole ? W + 20 : 1 + static_cast<int>(rng() % 45);
            int h = whole ? H + 12 : 1 + static_cast<int>(rng() % 18);
            int x = static_cast<int>(rng() % (W + 10)) - 10, y = static_cast<int>(rng() % (H + 6)) - 6;
            if (whole) x = -10, y = -6;
            if (overRects) {
                const ClipRect& r = area.rects[area.rects.size() - 1 - i];
                const int grow = static_cast<int>(rng() % 3);
                x = r.x0 - grow, y = r.y0 - grow;
                w = r.x1 - r.x0 + 2 * grow, h = r.y1 - r.y0 + 2 * grow;
            }
            PixelBlock b = RandomBlock(rng, w, h);
            if (i % 3 == 2) {  // one colour per row
                for (int row = 0; row < h; ++row) b.pixels[row] = b.pixels[static_cast<std::size_t>(row) * w];
                b.pixels.resize(h);
                b.rowColours = true;
                b.Analyze();
            }
            int alpha = std::array<int, 4>{255, 200, 64, 1}[rng() % 4];
            fast.Blit(b, x, y, alpha);
            plain.Blit(b, x, y, alpha);
        }
        fast.FinishRestore();
        std::vector<std::uint32_t> got(fast.pixels(), fast.pixels() + W * H);
        std::vector<std::uint32_t> want(plain.pixels(), plain.pixels() + W * H);
        ASSERT_EQ(got, want) << "round " << round;
    }
}

TEST(SoftwareDrawing, ShapesFilledByRowsAreThePerPixelShapes) {
    struct Case {
        const char* what;
        int w, h;
        float radius, border, blur;
        Vec2 offset;
        float fillAlpha;
        bool gradient;
    };
    const Case cases[] = {
        {"full-screen gradient backdrop", 720, 1280, 0, 0, 0, {0, 0}, 1, true},
        {"odd-sized plain rectangle", 37, 11, 0, 0, 0, {0, 0}, 1, false},
        {"one pixel", 1, 1, 0, 0, 0, {0, 0}, 1, false},
        {"rounded card with a shadow", 672, 268, 28.5f, 0, 12, {0, 6}, 1, false},
        {"rounded, bordered, shadowed", 100, 60, 20, 4, 6, {0, 10}, 1, true},
        {"translucent fill over its shadow", 90, 40, 10, 2, 5, {3, 4}, 0.5f, false},
        {"translucent, no shadow", 64, 33, 7.25f, 0, 0, {0, 0}, 0.4f, true},
        {"pill: the radius is half the height", 200, 51, 40, 1.5f, 0, {0, 0}, 1, false},
        {"circle", 57, 57, 28.5f, 3, 0, {0, 0}, 1, false},
        {"odd width, shadow straight below", 73, 41, 12, 2, 9, {0, 5}, 1, true},
        {"shadow wider than the shape", 3, 20, 1, 0, 8, {0, 2}, 1, false},
        {"border wider than the shape", 9, 7, 2, 6, 0, {0, 0}, 1, false},
        // Rows that reach the straight middle of an outline without a wholly covered pixel.
        {"square corners, a border, a shadow below", 60, 30, 0, 2, 4, {0, 3}, 1, false},
        {"translucent over a shadow straight below", 90, 40, 10, 2, 5, {0, 4}, 0.5f, true},
        {"border wider than the corners", 80, 40, 3, 6, 0, {0, 0}, 1, false},
        {"border wider than the corners, odd sizes", 81, 41, 1.5f, 5.7f, 0, {0, 0}, 1, false},
        {"small corners, the shadow further below", 60, 30, 2, 0, 4, {0, 6}, 1, false},
        {"a badge of the main menu", 104, 104, 30, 0, 24, {0, 8}, 1, true},
    };
    for (const Case& c : cases) {
        ShapeStyle s;
        s.width = c.w;
        s.height = c.h;
        s.cornerRadius = c.radius;
        s.fill = {0.38f, 0.44f, 0.96f, c.fillAlpha};
        s.gradient = c.gradient;
        s.fillBottom = {0.61f, 0.53f, 0.96f, c.fillAlpha * 0.9f};
        s.borderWidth = c.border;
        s.border = {0.1f, 0.1f, 0.2f, 0.8f};
        s.shadowBlur = c.blur;
        s.shadowOffset = c.offset;
        s.shadow = {0, 0, 0, c.blur > 0 ? 0.3f : 0};
        RasterImage fast = RasterizeShape(s), plain = RasterizeShapeEveryPixel(s);
        if (fast.rowColours) {  // one pixel per row: the whole row
            std::vector<std::uint32_t> rows = fast.pixels;
            fast.pixels.clear();
            for (std::uint32_t p : rows) fast.pixels.insert(fast.pixels.end(), fast.width, p);
        }
        EXPECT_EQ(fast.rowColours, c.radius == 0 && c.border == 0 && c.blur == 0) << c.what;
        EXPECT_EQ(fast.width, plain.width) << c.what;
        EXPECT_EQ(fast.originX, plain.originX) << c.what;
        EXPECT_TRUE(fast.pixels == plain.pixels) << c.what;
        // The texture the renderer draws, made in one pass, is the plain image premultiplied.
        ShapeTexture texture = RasterizeShapeTexture(s);
        PixelBlock want = ToPremultiplied(plain);
        EXPECT_EQ(texture.originX, plain.originX) << c.what;
        EXPECT_EQ(texture.originY, plain.originY) << c.what;
        EXPECT_EQ(texture.block.rowColours, fast.rowColours) << c.what;
        EXPECT_EQ(texture.block.opaque, want.opaque) << c.what;
        ASSERT_EQ(texture.block.width, want.width) << c.what;
        ASSERT_EQ(texture.block.height, want.height) << c.what;
        ASSERT_EQ(texture.block.rows.size(), want.rows.size()) << c.what;
        for (int y = 0; y < want.height; ++y) {
            const PixelBlock::Row &a = texture.block.rows[y], &b = want.rows[y];
            EXPECT_TRUE(a.begin == b.begin && a.end == b.end && a.opaqueBegin == b.opaqueBegin &&
                        a.opaqueEnd == b.opaqueEnd && a.uniform == b.uniform)
                << c.what << ": row " << y;
            for (int x = 0; x < want.width; ++x) {
                std::uint32_t got = texture.block.rowColours ? texture.block.pixels[y]
                                                             : texture.block.pixels[std::size_t(y) * want.width + x];
                ASSERT_EQ(got, want.pixels[std::size_t(y) * want.width + x]) << c.what << " at " << x << "," << y;
            }
        }
        // A wide shape in three parts (its rows one colour across the middle) draws as the
        // whole texture: at every opacity, clipped, partly off the frame.
        ShapeTexture parts = RasterizeShapeParts(s);
        if (c.w >= 600 && c.h < 1000) EXPECT_TRUE(parts.split) << c.what << ": a card's middle is one colour a row";
        EXPECT_EQ(parts.originX, texture.originX) << c.what;
        EXPECT_EQ(parts.originY, texture.originY) << c.what;
        for (int alpha : {255, 140, 1}) {
            const int W = want.width + 40, H = want.height + 20;
            Framebuffer whole, split;
            whole.Resize(W, H);
            split.Resize(W, H);
            whole.Clear(0x336699);
            split.Clear(0x336699);
            const ClipRect clip{3, 2, W - 30, H - 4};
            whole.SetClip(&clip);
            split.SetClip(&clip);
            whole.Blit(texture.block, -7, 5, alpha);
            split.Blit(parts.block, -7, 5, alpha);
            if (parts.split) {
                split.Blit(parts.middle, -7 + parts.middleX, 5, alpha);
                split.Blit(parts.right, -7 + parts.rightX, 5, alpha);
            }
            EXPECT_TRUE(std::equal(whole.pixels(), whole.pixels() + W * H, split.pixels()))
                << c.what << " at alpha " << alpha;
        }
    }
}
