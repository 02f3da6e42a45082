#pragma once
#include <string>

#include "platform/core/Fields.h"
#include "platform/ui/TextLabel.h"

namespace game {

// A text label that shortens a text that does not fit its rectangle: it keeps what fits less
// four characters and ends with "...", one step per frame until the text fits. The clue panel
// empties updatedText before it gives a new text, so an old shortening never replaces it.
class TextTruncExt : public platform::ComponentT<TextTruncExt, platform::TextLabel> {
public:
    static constexpr int CutCharacters = 4;
    static constexpr const char* Ellipsis = "...";

    std::string fullText;     // the whole text as last given
    std::string updatedText;  // the shortened text waiting to be shown

    static constexpr auto Fields() {
        using namespace platform::field;
        return std::tuple_cat(platform::TextLabel::Fields(), platform::FieldList(Layout("fullText", &TextTruncExt::fullText)));
    }
    static void Register();

    void OnTextLayout() override;
    void Update(float deltaTime) override;

    // What a text of fitting characters becomes when it does not fit: the first fitting - 4
    // characters and "..." (when fewer than four fit, just "...").
    static std::string Shorten(const std::string& text, int fitting);
};

}  // namespace game
