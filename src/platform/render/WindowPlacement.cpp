#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform::WindowPlacement {

namespace {

// Room left for the window's title bar and borders.
constexpr float HeightShare = 0.92f, WidthShare = 0.96f;

}  // namespace

float DensityScale(float dpi, int screenHeight) {
    if (!(dpi > 0) || !std::isfinite(dpi)) dpi = screenHeight > 0 ? 96.0f * screenHeight / 1080.0f : 96.0f;
    return std::clamp(std::round(dpi / 96.0f * 4) / 4, 1.0f, 3.0f);
}

WindowRect Fit(const WindowRect& usable, float density) {
    float h = DesignHeight * density;
    h = std::min(h, usable.h * HeightShare);
    float w = h * DesignWidth / DesignHeight;
    if (w > usable.w * WidthShare) {
        w = usable.w * WidthShare;
        h = w * DesignHeight / DesignWidth;
    }
    WindowRect r;
    r.w = std::max(MinWidth, static_cast<int>(std::floor(w)));
    r.h = std::max(MinHeight, static_cast<int>(std::floor(h)));
    r.x = usable.x + (usable.w - r.w) / 2;
    r.y = usable.y + (usable.h - r.h) / 2;
    return r;
}

std::optional<WindowRect> Parse(const std::string& text) {
    std::istringstream in(text);
    WindowRect r;
    if (!(in >> r.x >> r.y >> r.w >> r.h)) return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    if (r.w < MinWidth || r.h < MinHeight || r.w > 100000 || r.h > 100000) return std::nullopt;
    return r;
}

std::string Format(const WindowRect& r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h);
}

std::optional<WindowRect> Restore(const WindowRect& kept, const std::vector<WindowRect>& usableAreas) {
    const long cx = kept.x + kept.w / 2, cy = kept.y + kept.h / 2;
    for (const WindowRect& a : usableAreas) {
        if (cx < a.x || cy < a.y || cx >= a.x + a.w || cy >= a.y + a.h) continue;
        WindowRect r = kept;
        r.w = std::min(r.w, a.w);
        r.h = std::min(r.h, a.h);
        r.x = std::clamp(r.x, a.x, a.x + a.w - r.w);
        r.y = std::clamp(r.y, a.y, a.y + a.h - r.h);
        return r;
    }
    return std::nullopt;
}

}  // namespace platform::WindowPlacement
