#include "platform/render/TtfTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kReferenceSize = 128;
// Lines of the look sit a little closer than the font's own line gap.
constexpr float kLineSpacing = 0.92f;
constexpr std::size_t kWidthCacheLimit = 50000;
// Lines a size draws with the shared font before it gets a font of its own.
constexpr int kSharedFontAsks = 32;

bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

std::shared_ptr<TtfTextEngine> TtfTextEngine::Create(const std::string& regularPath,
                                                     const std::string& boldPath) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<TtfTextEngine> e(new TtfTextEngine());
    const std::string* paths[2] = {&regularPath, &boldPath};
    for (int i = 0; i < 2; ++i) {
        if (!ReadAll(*paths[i], e->_faces[i].bytes)) {
            Log("text: cannot read font " + *paths[i]);
            return nullptr;
        }
        e->_reference[i] = e->Open(e->_faces[i], kReferenceSize, true);
        if (!e->_reference[i]) {
            Log("text: not a font: " + *paths[i] + ": " + TTF_GetError());
            return nullptr;
        }
        e->_lineSkip[i] = TTF_FontLineSkip(e->_reference[i]) * kLineSpacing / float(kReferenceSize);
        e->_glyphHeight[i] = TTF_FontHeight(e->_reference[i]) / float(kReferenceSize);
    }
    return e;
}

TtfTextEngine::~TtfTextEngine() {
    if (!TTF_WasInit()) return;
    for (int i = 0; i < 2; ++i) {
        if (_reference[i]) TTF_CloseFont(_reference[i]);
        if (_faces[i].shared) TTF_CloseFont(_faces[i].shared);
        for (auto& [size, font] : _faces[i].sizes) TTF_CloseFont(font);
    }
}

TTF_Font* TtfTextEngine::Open(Face& face, int pixelSize, bool measuring) {
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    if (!rw) return nullptr;
    TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!f) return nullptr;
    TTF_SetFontKerning(f, 1);
    TTF_SetFontHinting(f, measuring ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
    return f;
}

TTF_Font* TtfTextEngine::FontAt(int pixelSize, bool bold) {
    pixelSize = std::max(1, std::min(pixelSize, 1024));
    Face& face = _faces[bold ? 1 : 0];
    auto it = face.sizes.find(pixelSize);
    if (it != face.sizes.end()) return it->second;
    if (++face.asked[pixelSize] > kSharedFontAsks) {
        TTF_Font* f = Open(face, pixelSize, false);
        if (f) {
            face.asked.erase(pixelSize);
            face.sizes.emplace(pixelSize, f);
        }
        return f;
    }
    if (!face.shared) {
        face.shared = Open(face, pixelSize, false);
        face.sharedSize = pixelSize;
    } else if (face.sharedSize != pixelSize) {
        if (TTF_SetFontSize(face.shared, pixelSize) != 0) return nullptr;
        face.sharedSize = pixelSize;
    }
    return face.shared;
}

float TtfTextEngine::MeasureWidth(std::string_view utf8, float fontSize, bool bold) {
    if (utf8.empty() || fontSize <= 0) return 0;
    std::string key;
    key.reserve(utf8.size() + 1);
    key.push_back(bold ? 'B' : 'R');
    key.append(utf8);
    auto it = _widthCache.find(key);
    float em;
    if (it != _widthCache.end()) {
        em = it->second;
    } else {
        int w = 0, h = 0;
        std::string s(utf8);  // TTF wants a terminated string
        if (TTF_SizeUTF8(_reference[bold ? 1 : 0], s.c_str(), &w, &h) != 0) w = 0;
        em = w / float(kReferenceSize);
        if (_widthCache.size() >= kWidthCacheLimit) _widthCache.clear();
        _widthCache.emplace(std::move(key), em);
    }
    return em * fontSize;
}

float TtfTextEngine::LineHeight(float fontSize, bool bold) {
    return _lineSkip[bold ? 1 : 0] * fontSize;
}

}  // namespace platform
