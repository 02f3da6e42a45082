// The per-pixel loops here run every frame; they stay optimised in debug builds too (the
// sanitizer builds that run the tests would otherwise spend most of their time in them).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/Resample.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Weights that map srcLen samples onto dstLen samples.
std::vector<Tap> Weights(int srcLen, int dstLen) {
    std::vector<Tap> taps(dstLen);
    double scale = double(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        Tap& t = taps[i];
        if (scale >= 1.0) {
            // Box filter: the source span that this output sample covers, with partial ends.
            double a = i * scale, b = (i + 1) * scale;
            int first = static_cast<int>(std::floor(a));
            int last = std::min(srcLen - 1, static_cast<int>(std::ceil(b)) - 1);
            t.first = first;
            for (int s = first; s <= last; ++s) {
                double lo = std::max(a, double(s)), hi = std::min(b, double(s + 1));
                t.weights.push_back(static_cast<float>(std::max(0.0, hi - lo) / scale));
            }
        } else {
            // Linear interpolation between the two nearest source samples.
            double c = (i + 0.5) * scale - 0.5;
            int s0 = static_cast<int>(std::floor(c));
            double f = c - s0;
            int a = std::clamp(s0, 0, srcLen - 1), b = std::clamp(s0 + 1, 0, srcLen - 1);
            t.first = a;
            if (b == a) {
                t.weights = {1.f};
            } else {
                t.weights = {static_cast<float>(1 - f), static_cast<float>(f)};
            }
        }
    }
    return taps;
}

}  // namespace

void ResampleInto(const RgbaView& src, int sx, int sy, int sw, int sh, std::uint32_t* dst, int dstWidth,
                  int dstHeight, int dx, int dy, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || !src.pixels) return;
    if (sx < 0 || sy < 0 || sx + sw > src.width || sy + sh > src.height) return;
    if (sw == dw && sh == dh) {
        // One source pixel per output pixel: the filter gives each pixel back as it is, and a
        // wholly transparent one as 0 (a picture drawn at its own size, e.g. a background).
        for (int y = 0; y < dh; ++y) {
            int ty = dy + y;
            if (ty < 0 || ty >= dstHeight) continue;
            const std::uint32_t* row = src.pixels + static_cast<std::size_t>(sy + y) * src.stride + sx;
            std::uint32_t* out = dst + static_cast<std::size_t>(ty) * dstWidth;
            for (int x = 0; x < dw; ++x) {
                int tx = dx + x;
                if (tx < 0 || tx >= dstWidth) continue;
                out[tx] = (row[x] & 0xff) ? row[x] : 0;
            }
        }
        return;
    }
    auto hx = Weights(sw, dw);
    auto hy = Weights(sh, dh);
    // Horizontal pass into premultiplied floats, sh rows by dw columns.
    std::vector<float> mid(static_cast<std::size_t>(sh) * dw * 4);
    for (int y = 0; y < sh; ++y) {
        const std::uint32_t* row = src.pixels + static_cast<std::size_t>(sy + y) * src.stride + sx;
        float* out = &mid[static_cast<std::size_t>(y) * dw * 4];
        for (int x = 0; x < dw; ++x) {
            const Tap& t = hx[x];
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                std::uint32_t p = row[t.first + k];
                float pa = (p & 0xff) / 255.f * t.weights[k];
                r += ((p >> 24) & 0xff) * pa;
                g += ((p >> 16) & 0xff) * pa;
                b += ((p >> 8) & 0xff) * pa;
                a += pa;
            }
            out[x * 4 + 0] = r;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = b;
            out[x * 4 + 3] = a;
        }
    }
    // Vertical pass, back to straight alpha.
    for (int y = 0; y < dh; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dstHeight) continue;
        const Tap& t = hy[y];
        for (int x = 0; x < dw; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dstWidth) continue;
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* m = &mid[(static_cast<std::size_t>(t.first + k) * dw + x) * 4];
                float w = t.weights[k];
                r += m[0] * w;
                g += m[1] * w;
                b += m[2] * w;
                a += m[3] * w;
            }
            std::uint32_t out = 0;
            if (a > 1e-6f) {
                // std::lround clamped to a byte, without the library call: a float plus a half
                // is exact in double, and truncation rounds it down for values from 0 on.
                auto c = [](float v) -> std::uint32_t {
                    if (!(v > 0)) return 0;
                    if (v >= 255) return 255;
                    return static_cast<std::uint32_t>(static_cast<double>(v) + 0.5);
                };
                out = (c(r / a) << 24) | (c(g / a) << 16) | (c(b / a) << 8) | c(a * 255.f);
            }
            dst[static_cast<std::size_t>(ty) * dstWidth + tx] = out;
        }
    }
}

}  // namespace platform
