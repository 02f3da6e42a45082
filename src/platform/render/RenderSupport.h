#pragma once
// What the renderer's parts share (Renderer.cpp, RendererBuild.cpp, RendererWidgets.cpp): the
// draw command, the small colour and pixel helpers and the hash. Not for use outside render/.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Sprite.h"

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

// The frame's hash (and a label's memo key): one mixing step per value. Each step is a
// bijection of the running hash, so a frame that differs from the last in one value always
// hashes differently.
struct Hasher {
    std::uint64_t h = 0x243f6a8885a308d3ull;
    void Word(std::uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; n -= 8, b += 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            Word(w);
        }
        if (n) {
            std::uint64_t w = 0;
            std::memcpy(&w, b, n);
            Word(w);
        }
    }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (sizeof(T) <= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, &v, sizeof(T));
            Word(w);
        } else {
            Bytes(&v, sizeof(T));
        }
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const Vec2& v) { Add(v.x), Add(v.y); }
    // A picture by its identity (pictures decode only when a texture is made) and what shapes
    // its drawing.
    void Add(const std::shared_ptr<Sprite>& s) {
        if (!s) return Add(std::uint64_t{0});
        Add(PictureIdOf(*s));
        Add(s->size);
        Add(s->border);
        Add(s->pixelsPerUnit);
    }
    // Every field a widget lists as drawn (see core/Fields.h).
    template <class W>
    void AddFields(const W& w) {
        VisitDrawnFields(w, [this](const auto& v) { Add(v); });
    }
};

}  // namespace render_detail
}  // namespace platform
