#pragma once
// The reference canvas every layout is made for: portrait, 720 x 1280 units, y down in world
// rectangles. The renderer scales it into the window with letterboxing.
namespace platform {

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

}  // namespace platform
