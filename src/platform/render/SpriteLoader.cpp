#include "platform/render/SpriteLoader.h"

#include <atomic>

#include "platform/render/Bitmap.h"

namespace platform {

namespace {

std::atomic<std::uint64_t> gNextId{1};

// The texture slot of a Sprite is untyped; this wrapper marks the ones made here, so a sprite
// given some other texture by its creator is simply not drawn rather than misread.
struct Holder {
    static constexpr std::uint64_t kMagic = 0x53505249544550ull;
    std::uint64_t magic = kMagic;
    SpritePixels pixels;
};

}  // namespace

const SpritePixels* PixelsOf(const Sprite& sprite) {
    if (!sprite.texture) return nullptr;
    // Only Holders are ever stored by this module; the deleter identifies them.
    if (!std::get_deleter<void (*)(Holder*)>(sprite.texture)) return nullptr;
    auto* h = static_cast<const Holder*>(sprite.texture.get());
    return h->magic == Holder::kMagic ? &h->pixels : nullptr;
}

std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width, int height,
                                   std::vector<std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return nullptr;
    auto* h = new Holder();
    h->pixels.width = width;
    h->pixels.height = height;
    h->pixels.pixels = std::move(pixels);
    h->pixels.id = gNextId++;
    void (*del)(Holder*) = [](Holder* p) { delete p; };
    std::shared_ptr<Holder> sp(h, del);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->size = {width, height};
    s->texture = std::static_pointer_cast<void>(sp);
    return s;
}

std::shared_ptr<Sprite> DecodeSprite(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto bmp = DecodeImage(bytes);
    if (!bmp) return nullptr;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(bmp->width) * bmp->height);
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint8_t* p = &bmp->rgba[i * 4];
        px[i] = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }
    return MakeSprite(name, bmp->width, bmp->height, std::move(px));
}

}  // namespace platform
