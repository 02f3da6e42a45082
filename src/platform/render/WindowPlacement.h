#pragma once
// Where the desktop window opens: portrait (9:16), the design size (450 x 800 points) scaled
// for the display's density, shrunk to the largest size that fits the display's usable area
// (the screen less panels and docks) with room for the window's frame; a size and position
// kept from an earlier run are used again while they still fit a display.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

namespace WindowPlacement {

constexpr int DesignWidth = 450, DesignHeight = 800;
constexpr int MinWidth = 240, MinHeight = 320;

// The display's density as a factor of the design size: dpi / 96 in quarter steps, from 1 to 3.
// When the system does not tell the dpi (0), the screen's height stands in for it: a screen
// of 1080 rows or fewer counts as 96 dpi, 2160 rows as 192.
float DensityScale(float dpi, int screenHeight = 0);
// The window size for a usable area (screen units) and a density factor.
WindowRect Fit(const WindowRect& usable, float density);
// "x y w h" as stored; nullopt for anything else.
std::optional<WindowRect> Parse(const std::string& text);
std::string Format(const WindowRect& r);
// A kept rectangle, if its centre lies in one of the usable areas: kept, shrunk to fit it.
std::optional<WindowRect> Restore(const WindowRect& kept, const std::vector<WindowRect>& usableAreas);

}  // namespace WindowPlacement

}  // namespace platform
