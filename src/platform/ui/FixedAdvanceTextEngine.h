#pragma once
#include "platform/ui/ITextEngine.h"

namespace platform {

// Deterministic measurements without a font: every code point advances advance x fontSize
// (bold: boldAdvance x fontSize), lines are lineSpacing x fontSize apart.
class FixedAdvanceTextEngine : public ITextEngine {
public:
    float advance = 0.5f;
    float boldAdvance = 0.55f;
    float lineSpacing = 1.2f;

    float MeasureWidth(std::string_view utf8, float fontSize, bool bold) override;
    float LineHeight(float fontSize, bool bold) override;
};

}  // namespace platform
