#pragma once
// Text measurement and glyph rendering with SDL_ttf and the shipped font.
//
// Measurements are in canvas units and independent of the window: widths come from a large
// reference size with hinting off, scaled linearly to the requested size, so a label breaks
// its lines at the same places at any window size. The renderer draws each measured line at
// the pixel size of the current scale (FontAt), which keeps glyphs sharp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/ITextEngine.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class TtfTextEngine : public ITextEngine {
public:
    // Font files (TTF) for regular and bold text. Null, with a log line, if either is missing
    // or not a font.
    static std::shared_ptr<TtfTextEngine> Create(const std::string& regularPath,
                                                 const std::string& boldPath);
    ~TtfTextEngine() override;

    float MeasureWidth(std::string_view utf8, float fontSize, bool bold) override;
    float LineHeight(float fontSize, bool bold) override;

    // The font at a pixel size for drawing (owned by the engine), valid until the next call:
    // a size asked for a few times is drawn by a font shared between sizes and set to it, since
    // every font of its own works out the face's hinting anew on its first glyphs; a size asked
    // for often gets a font of its own, which keeps its glyphs (the same pixels either way).
    TTF_Font* FontAt(int pixelSize, bool bold);
    // Height of the glyph box (ascent + descent) as a fraction of the font size.
    float GlyphHeightFactor(bool bold) const { return _glyphHeight[bold ? 1 : 0]; }

private:
    TtfTextEngine() = default;
    struct Face {
        std::vector<std::uint8_t> bytes;
        std::unordered_map<int, TTF_Font*> sizes;  // sizes with a font of their own
        std::unordered_map<int, int> asked;        // how often each other size was asked for
        TTF_Font* shared = nullptr;
        int sharedSize = 0;
    };
    TTF_Font* Open(Face& face, int pixelSize, bool measuring);

    Face _faces[2];
    TTF_Font* _reference[2] = {nullptr, nullptr};
    float _lineSkip[2] = {1.3f, 1.3f};
    float _glyphHeight[2] = {1.3f, 1.3f};
    std::unordered_map<std::string, float> _widthCache;
};

}  // namespace platform
