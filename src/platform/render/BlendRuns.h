#pragma once
// Blending runs of premultiplied pixels over a frame, the one inner loop of all drawing. The
// three blends pick, once, the widest vector code the processor has (BlendLevel in
// Framebuffer.h); every level gives the same pixels.
#include <cstdint>

namespace platform {

// p * k / 255 for the four channels at once, two at a time. Always inlined: debug builds do
// not inline on their own, and these run for every pixel.
[[gnu::always_inline]] inline std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

[[gnu::always_inline]] inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    return src + Scale(dst, 255 - a);
}

// d = s + u * (255 - sa) / 255 over n pixels (u may be d).
void BlendRun(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n);
// The same with the run scaled by k / 255 first.
void BlendScaledRun(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n, std::uint32_t k);
// One premultiplied colour over n pixels.
void BlendColorRun(std::uint32_t c, const std::uint32_t* u, std::uint32_t* d, int n);

}  // namespace platform
