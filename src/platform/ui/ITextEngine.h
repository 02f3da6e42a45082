#pragma once
// Text measurement. The host puts the engine that measures with the real font into the
// engine's services (PlatformServices::Text); without one a fixed-advance engine answers, so
// layout and tests run without fonts.
//
// Wrapping is done here, once, from the engine's width measurements, so that what the labels
// measure and what the renderer draws break at the same places: lines break at '\n', wrap at
// spaces, and a word longer than the width breaks between characters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

struct TextLine {
    std::size_t begin = 0;  // byte offsets into the text; the line is text[begin, end)
    std::size_t end = 0;
    float width = 0;        // canvas units
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;        // widest line
    float height = 0;       // lines * lineHeight
    bool cut = false;       // text follows the last line (the layout stopped at maxLines)
};

class ITextEngine {
public:
    virtual ~ITextEngine() = default;

    // Width of text on one line (no wrapping), in canvas units.
    virtual float MeasureWidth(std::string_view utf8, float fontSize, bool bold) = 0;
    // Distance from one line to the next, in canvas units.
    virtual float LineHeight(float fontSize, bool bold) = 0;

    // Lines of text laid out at this width (width <= 0 or !wrap: no wrapping). Trailing spaces
    // at a wrap are not part of the line. maxLines > 0 stops after that many lines, so that
    // what cannot be shown is not laid out: the cost follows what fits, not the text's size.
    virtual TextLayout Layout(std::string_view utf8, float fontSize, bool bold, float width, bool wrap,
                              std::size_t maxLines = 0);
    // Height the whole text needs at this width.
    float PreferredHeight(std::string_view utf8, float fontSize, bool bold, float width, bool wrap);
    // How many characters (Unicode code points, not bytes) of the text fit in a width x height
    // rectangle: those of the lines that fit whole in the height, counted from the start
    // (line breaks and the spaces at wraps count as characters).
    int CharactersThatFit(std::string_view utf8, float fontSize, bool bold, float width, float height,
                          bool wrap);
    // Whether the whole text fits in a width x height rectangle (its lines fit whole in the
    // height); lays out no more than one line past the height.
    bool Fits(std::string_view utf8, float fontSize, bool bold, float width, float height, bool wrap);
};

// The text engine of an engine's services, else (no engine, or none set) the fixed-advance one.
ITextEngine& TextEngineOf(const Engine* engine);

// Number of Unicode code points in UTF-8 text (invalid bytes count one each).
int CountCodePoints(std::string_view utf8);
// Byte offset of the first n code points (the whole text when it has fewer).
std::size_t CodePointPrefixBytes(std::string_view utf8, int n);

}  // namespace platform
