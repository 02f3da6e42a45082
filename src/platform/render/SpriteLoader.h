#pragma once
// Pictures for Image widgets: PNG (or any format SDL_image reads) as a Sprite whose texture
// holds the pixels in memory. The pixels do not belong to a renderer, so a sprite loaded once
// draws in a window, headless and in tests; each renderer makes its own textures from them at
// the sizes it draws.
//
// A PNG file is decoded when it is first drawn, not when it is loaded: loading reads only its
// header (the size), and the pixels live in a cache of decoded pictures with a bound on their
// bytes; the least recently used go first, and a picture that went is decoded again from its
// file when it is drawn again. A long list of previews thus keeps memory flat. Other formats,
// and sprites made from bytes or pixels, keep their pixels for as long as the sprite lives.
//
// A picture file may also be on its way: the browser game fetches some pictures only when they
// are first drawn, and packages a file holding just their header in their place meanwhile. A
// host that does so installs a hook (SetPendingFileHook); a pending picture draws nothing and
// is asked for when drawn, and once it is there it draws as a picture of its own (a new
// identity, so that a renderer that skips unchanged frames draws it).
//
// 9-slice borders come from Art/Slices.json in the resources: { "Art/Ui/Panel": [l, b, r, t] }
// in pixels of the picture.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace platform {

struct SpritePixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA, straight alpha, top row first
    std::uint64_t id = 0;               // unique per picture (texture cache key)
};

// The pixels of a sprite (decoded now if they are not in memory), or null when its texture is
// not a picture made here or its file no longer decodes (logged once per sprite).
std::shared_ptr<const SpritePixels> PixelsOf(const Sprite& sprite);
// The picture's identity without decoding it; 0 when the texture is not a picture made here.
std::uint64_t PictureIdOf(const Sprite& sprite);

// A sprite named name from encoded picture bytes; null if they are not a picture.
std::shared_ptr<Sprite> DecodeSprite(const std::string& name, const std::vector<std::uint8_t>& bytes);
// A sprite from a picture file: a PNG is checked by its header and decoded on first use; any
// other format is decoded now. Null if the file is not a picture (or cannot be read).
std::shared_ptr<Sprite> LoadSpriteFile(const std::string& name, const std::filesystem::path& file);
// A sprite from raw pixels (0xRRGGBBAA), e.g. drawn by code or captured.
std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width, int height,
                                   std::vector<std::uint32_t> pixels);

// Whether a picture file is still on its way; with fetch, also asks for it (once is enough; the
// hook is asked again on every draw until the file is there).
using PendingFileHook = std::function<bool(const std::filesystem::path& file, bool fetch)>;
// Installs the hook (empty: none, every file is there).
void SetPendingFileHook(PendingFileHook hook);

// The cache of pictures decoded on demand.
struct PictureCacheStats {
    std::size_t bytes = 0;     // pixels held now
    std::size_t pictures = 0;  // pictures held now
    std::size_t decodes = 0;   // decodes since the start
};
PictureCacheStats PictureCache();
// Bytes of pixels the cache keeps at most (default 24 MB); the picture used last always stays.
void SetPictureCacheLimit(std::size_t bytes);
// Drops every decoded picture (they decode again when drawn).
void ClearPictureCache();

}  // namespace platform
