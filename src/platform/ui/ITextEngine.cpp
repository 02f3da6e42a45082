#include "platform/ui/ITextEngine.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/FixedAdvanceTextEngine.h"

namespace platform {

namespace {

// Length in bytes of the UTF-8 sequence starting at s[i] (1 for a stray byte).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

ITextEngine& TextEngineOf(const Engine* engine) {
    static FixedAdvanceTextEngine fallback;
    ITextEngine* e = engine ? engine->Services().Text : nullptr;
    return e ? *e : fallback;
}

int CountCodePoints(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i)) ++n;
    return n;
}

std::size_t CodePointPrefixBytes(std::string_view utf8, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < utf8.size(); ++k) i += SequenceLength(utf8, i);
    return i;
}

TextLayout ITextEngine::Layout(std::string_view text, float fontSize, bool bold, float width, bool wrap,
                               std::size_t maxLines) {
    TextLayout out;
    out.lineHeight = LineHeight(fontSize, bold);
    if (text.empty()) return out;
    // Thrown (and caught below) when maxLines are laid out and text is left.
    struct Full {};
    auto emit = [&](std::size_t b, std::size_t e) {
        if (maxLines > 0 && out.lines.size() == maxLines) throw Full{};
        TextLine line{b, e, e > b ? MeasureWidth(text.substr(b, e - b), fontSize, bold) : 0.0f};
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    };
    // No glyph worth drawing is narrower than a twentieth of the font size, and no character
    // takes more than 4 bytes: a span longer than this cannot fit on a line, whatever it holds,
    // and is not measured (a 100 KB word would otherwise be measured whole for every line).
    const double widest = width > 0 && fontSize > 0 ? 4.0 * (width / (0.05 * fontSize)) + 16.0 : 0.0;
    auto fits = [&](std::size_t b, std::size_t e) {
        if (static_cast<double>(e - b) > widest) return false;
        return MeasureWidth(text.substr(b, e - b), fontSize, bold) <= width + 1e-3f;
    };
    const bool wrapping = wrap && width > 0;
    std::size_t pos = 0;
    try {
    while (true) {
        std::size_t nl = text.find('\n', pos);
        std::size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
        if (!wrapping) {
            emit(pos, paraEnd);
        } else {
            // Greedy word wrap inside [pos, paraEnd).
            const std::size_t linesBefore = out.lines.size();
            std::size_t lineStart = pos;
            std::size_t lineEnd = pos;  // end of the last word placed on the line
            bool lineHasWord = false;
            std::size_t i = pos;
            while (i < paraEnd) {
                if (text[i] == ' ') {
                    ++i;
                    continue;
                }
                std::size_t wordEnd = text.find(' ', i);
                if (wordEnd == std::string_view::npos || wordEnd > paraEnd) wordEnd = paraEnd;
                if (!lineHasWord) {
                    if (fits(lineStart, wordEnd)) {
                        lineEnd = wordEnd;
                        lineHasWord = true;
                        i = wordEnd;
                        continue;
                    }
                    // The word alone is too wide: break it between characters.
                    std::size_t cut = i + SequenceLength(text, i);  // at least one character
                    while (cut < wordEnd) {
                        std::size_t next = cut + SequenceLength(text, cut);
                        if (!fits(lineStart, next)) break;
                        cut = next;
                    }
                    emit(lineStart, cut);
                    lineStart = cut;
                    i = cut;
                    continue;
                }
                if (fits(lineStart, wordEnd)) {
                    lineEnd = wordEnd;
                    i = wordEnd;
                } else {
                    emit(lineStart, lineEnd);
                    lineStart = i;
                    lineEnd = i;
                    lineHasWord = false;
                }
            }
            if (lineHasWord) emit(lineStart, lineEnd);
            else if (out.lines.size() == linesBefore) emit(pos, pos);  // empty paragraph
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    } catch (const Full&) {
        out.cut = true;
    }
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

float ITextEngine::PreferredHeight(std::string_view text, float fontSize, bool bold, float width, bool wrap) {
    return Layout(text, fontSize, bold, width, wrap).height;
}

namespace {

// Whole lines of this height that fit in height (0 when none).
std::size_t LinesThatFit(float height, float lineHeight) {
    if (!(lineHeight > 0) || !(height > 0)) return 0;
    const double n = std::floor(static_cast<double>(height) / lineHeight + 1e-4);
    return n >= 1e6 ? 1000000 : static_cast<std::size_t>(n);
}

}  // namespace

int ITextEngine::CharactersThatFit(std::string_view text, float fontSize, bool bold, float width,
                                   float height, bool wrap) {
    const std::size_t fit = LinesThatFit(height, LineHeight(fontSize, bold));
    if (fit == 0) return 0;
    TextLayout l = Layout(text, fontSize, bold, width, wrap, fit + 1);
    if (l.lines.empty()) return 0;
    const int fitting = static_cast<int>(fit);
    if (fitting >= static_cast<int>(l.lines.size())) return CountCodePoints(text);
    return CountCodePoints(text.substr(0, l.lines[fitting].begin));
}

bool ITextEngine::Fits(std::string_view text, float fontSize, bool bold, float width, float height, bool wrap) {
    if (text.empty()) return true;
    const std::size_t fit = LinesThatFit(height, LineHeight(fontSize, bold));
    if (fit == 0) return false;
    TextLayout l = Layout(text, fontSize, bold, width, wrap, fit);
    return !l.cut;
}

}  // namespace platform
