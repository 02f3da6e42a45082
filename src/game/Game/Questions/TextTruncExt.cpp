#include "game/Game/Questions/TextTruncExt.h"

#include <algorithm>

#include "platform/io/TextServices.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

std::string TextTruncExt::Shorten(const std::string& text, int fitting) {
    const int keep = std::max(0, fitting - CutCharacters);
    std::string out = platform::TextServices::Left(text, static_cast<std::size_t>(keep));
    if (out != text) out += Ellipsis;
    return out;
}

void TextTruncExt::OnTextLayout() {
    // Laid out only as far as the rectangle holds: a clue of any length costs what fits.
    if (Fits()) return;
    updatedText = Shorten(text, CharactersThatFit());
}

void TextTruncExt::Update(float) {
    if (!updatedText.empty() && updatedText != text) text = updatedText;
}

void TextTruncExt::Register() { platform::ComponentRegistry::Register<TextTruncExt>("TextTruncExt"); }

}  // namespace game
