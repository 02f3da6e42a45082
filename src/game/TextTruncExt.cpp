#include "game/TextTruncExt.h"

#include <algorithm>

#include "platform/io/TextServices.h"

namespace game {

std::string TextTruncExt::Shorten(const std::string& text, int fitting) {
    const int keep = std::max(0, fitting - CutCharacters);
    std::string out = platform::TextServices::Left(text, static_cast<std::size_t>(keep));
    if (out != text) out += Ellipsis;
    return out;
}

void TextTruncExt::OnTextLayout() {
    const float needed = PreferredHeight();
    if (needed <= 0 || Height() / needed >= 1) return;  // it fits
    updatedText = Shorten(text, CharactersThatFit());
}

void TextTruncExt::Update(float) {
    if (!updatedText.empty() && updatedText != text) text = updatedText;
}

}  // namespace game
