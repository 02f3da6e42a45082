#include "platform/ui/TextLabel.h"

#include "platform/ui/ITextEngine.h"

namespace platform {

namespace {
// The text engine of the label's engine (a label outside the world measures fixed-advance).
ITextEngine& Measure(const TextLabel& label) {
    return TextEngineOf(label.gameObject() ? label.gameObject()->engine() : nullptr);
}
}  // namespace

float TextLabel::Width() const { return gameObject() ? gameObject()->rect.LocalRect.w : 0; }
float TextLabel::Height() const { return gameObject() ? gameObject()->rect.LocalRect.h : 0; }

float TextLabel::PreferredHeight() const { return PreferredHeight(text); }

float TextLabel::PreferredHeight(const std::string& t) const {
    return Measure(*this).PreferredHeight(t, fontSize, bold, Width(), wrap);
}

int TextLabel::CharactersThatFit() const { return CharactersThatFit(text); }

int TextLabel::CharactersThatFit(const std::string& t) const {
    return Measure(*this).CharactersThatFit(t, fontSize, bold, Width(), Height(), wrap);
}

bool TextLabel::Fits() const { return Measure(*this).Fits(text, fontSize, bold, Width(), Height(), wrap); }

void TextLabel::CheckTextLayout() {
    float w = Width(), h = Height();
    if (w == _laidWidth && h == _laidHeight && fontSize == _laidFont && wrap == _laidWrap &&
        bold == _laidBold && text == _laidText)
        return;
    _laidWidth = w;
    _laidHeight = h;
    _laidFont = fontSize;
    _laidWrap = wrap;
    _laidBold = bold;
    _laidText = text;
    OnTextLayout();
}

}  // namespace platform
