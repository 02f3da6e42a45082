#include "platform/ui/FixedAdvanceTextEngine.h"

namespace platform {

float FixedAdvanceTextEngine::MeasureWidth(std::string_view utf8, float fontSize, bool bold) {
    return static_cast<float>(CountCodePoints(utf8)) * (bold ? boldAdvance : advance) * fontSize;
}

float FixedAdvanceTextEngine::LineHeight(float fontSize, bool bold) { return lineSpacing * fontSize; }

}  // namespace platform
