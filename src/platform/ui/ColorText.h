#pragma once
// Colours as layouts and dumps write them: "#RRGGBB" or "#RRGGBBAA" (hex, either case).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

std::optional<Color> ParseColor(std::string_view text);
// "#RRGGBBAA" (channels rounded to the nearest byte).
std::string FormatColor(const Color& c);

}  // namespace platform
