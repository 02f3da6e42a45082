#pragma once
// What the renderer's parts share (Renderer.cpp, RendererBuild.cpp, RendererWidgets.cpp): the
// draw command and the small colour and pixel helpers. Not for use outside render/.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

struct Renderer::Command {
    enum Kind : std::uint8_t { FillRect, Picture, RoundedRect, Text, Particles };
    Kind kind = FillRect;
    bool clipped = false;
    Rect rect;          // canvas units, y down, pressed scaling applied
    Rect clip;          // canvas units
    Color color;        // tint, alpha includes the groups above
    float scale = 1;    // world scale times the pressed scale: sizes in canvas units per local unit
    const Component* widget = nullptr;
};

namespace render_detail {

inline Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

inline Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Scales a rectangle about a point.
inline Rect ScaleAbout(const Rect& r, Vec2 c, float k) {
    return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.w * k, r.h * k};
}

inline std::string CacheKey(char kind, std::initializer_list<long long> parts) {
    std::string k(1, kind);
    for (long long p : parts) {
        k.push_back(':');
        k += std::to_string(p);
    }
    return k;
}

inline long long Q(float v) { return std::llround(v * 64.0); }  // fixed point for cache keys

inline long long Q(const Color& c) {
    return (static_cast<long long>(To8(c.r)) << 24) | (To8(c.g) << 16) | (To8(c.b) << 8) | To8(c.a);
}

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

inline PixelRect ToPixels(const Letterbox& b, const Rect& r) {
    int x0 = static_cast<int>(std::lround(b.offsetX + r.x * b.scale));
    int y0 = static_cast<int>(std::lround(b.offsetY + r.y * b.scale));
    int x1 = static_cast<int>(std::lround(b.offsetX + (r.x + r.w) * b.scale));
    int y1 = static_cast<int>(std::lround(b.offsetY + (r.y + r.h) * b.scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace render_detail
}  // namespace platform
