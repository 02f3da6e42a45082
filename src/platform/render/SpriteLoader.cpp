#include "platform/render/SpriteLoader.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <fstream>
#include <iterator>
#include <list>
#include <optional>
#include <unordered_map>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"

namespace platform {

namespace {

std::atomic<std::uint64_t> gNextId{1};

// The texture slot of a Sprite is untyped; this wrapper marks the ones made here, so a sprite
// given some other texture by its creator is simply not drawn rather than misread.
struct Holder {
    static constexpr std::uint64_t kMagic = 0x53505249544550ull;
    std::uint64_t magic = kMagic;
    std::uint64_t id = 0;
    int width = 0, height = 0;
    std::shared_ptr<const SpritePixels> pixels;  // kept for the sprite's life (not from a file)
    std::filesystem::path file;                  // decoded on demand (pixels empty)
    bool failed = false;                         // the file stopped decoding; logged once
    bool pending = false;                        // the file is on its way (SetPendingFileHook)
};

PendingFileHook& PendingHook() {
    static PendingFileHook* hook = new PendingFileHook();
    return *hook;
}

// Whether a pending picture's file is still not there (asking for it with fetch). Once it is,
// the picture takes a new identity: to a renderer it is another picture than the empty one.
bool StillPending(const Holder* h, bool fetch) {
    if (!h->pending) return false;
    PendingFileHook& hook = PendingHook();
    if (hook && hook(h->file, fetch)) return true;
    auto* mutableHolder = const_cast<Holder*>(h);
    mutableHolder->pending = false;
    mutableHolder->id = gNextId++;
    return false;
}

// Pictures decoded on demand, most recently used first.
class DecodedCache {
public:
    std::shared_ptr<const SpritePixels> Find(const Holder* h) {
        auto it = _index.find(h);
        if (it == _index.end()) return nullptr;
        _lru.splice(_lru.begin(), _lru, it->second);
        return it->second->pixels;
    }
    void Put(const Holder* h, std::shared_ptr<const SpritePixels> pixels) {
        Forget(h);
        std::size_t bytes = pixels->pixels.size() * sizeof(std::uint32_t);
        _lru.push_front({h, std::move(pixels), bytes});
        _index[h] = _lru.begin();
        _bytes += bytes;
        ++_decodes;
        Trim();
    }
    void Forget(const Holder* h) {
        auto it = _index.find(h);
        if (it == _index.end()) return;
        _bytes -= it->second->bytes;
        _lru.erase(it->second);
        _index.erase(it);
    }
    void Clear() {
        _lru.clear();
        _index.clear();
        _bytes = 0;
    }
    void SetLimit(std::size_t bytes) {
        _limit = bytes;
        Trim();
    }
    PictureCacheStats Stats() const { return {_bytes, _lru.size(), _decodes}; }

private:
    struct Entry {
        const Holder* holder;
        std::shared_ptr<const SpritePixels> pixels;
        std::size_t bytes;
    };
    void Trim() {
        // The entry used last stays, whatever its size: it is being drawn.
        while (_bytes > _limit && _lru.size() > 1) {
            Entry& e = _lru.back();
            _bytes -= e.bytes;
            _index.erase(e.holder);
            _lru.pop_back();
        }
    }

    std::list<Entry> _lru;
    std::unordered_map<const Holder*, std::list<Entry>::iterator> _index;
    std::size_t _bytes = 0;
    std::size_t _limit = 24u << 20;
    std::size_t _decodes = 0;
};

DecodedCache& Cache() {
    static DecodedCache* cache = new DecodedCache();  // outlives sprites held by statics
    return *cache;
}

const Holder* HolderOf(const Sprite& sprite) {
    if (!sprite.texture) return nullptr;
    // Only Holders are ever stored by this module; the deleter identifies them.
    if (!std::get_deleter<void (*)(Holder*)>(sprite.texture)) return nullptr;
    auto* h = static_cast<const Holder*>(sprite.texture.get());
    return h->magic == Holder::kMagic ? h : nullptr;
}

std::shared_ptr<Sprite> Wrap(const std::string& name, std::unique_ptr<Holder> holder) {
    holder->id = gNextId++;
    void (*del)(Holder*) = [](Holder* p) {
        Cache().Forget(p);
        delete p;
    };
    std::shared_ptr<Holder> sp(holder.release(), del);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->size = {sp->width, sp->height};
    s->texture = std::static_pointer_cast<void>(sp);
    return s;
}

std::shared_ptr<SpritePixels> ToPixels(const Bitmap& bmp) {
    auto out = std::make_shared<SpritePixels>();
    out->width = bmp.width;
    out->height = bmp.height;
    out->pixels.resize(static_cast<std::size_t>(bmp.width) * bmp.height);
    for (std::size_t i = 0; i < out->pixels.size(); ++i) {
        const std::uint8_t* p = &bmp.rgba[i * 4];
        out->pixels[i] = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }
    return out;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Width and height from a PNG's signature and IHDR chunk; false if the bytes do not start
// like a PNG of a sensible size.
bool PngHeaderSize(const std::uint8_t* b, std::size_t n, int& width, int& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n < 24 || !std::equal(kSignature, kSignature + 8, b)) return false;
    if (BigEndian32(b + 8) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    std::uint32_t w = BigEndian32(b + 16), h = BigEndian32(b + 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

std::shared_ptr<const SpritePixels> PixelsOf(const Sprite& sprite) {
    const Holder* h = HolderOf(sprite);
    if (!h) return nullptr;
    if (h->pixels) return h->pixels;
    if (h->failed || StillPending(h, true)) return nullptr;
    if (auto cached = Cache().Find(h)) return cached;
    auto bytes = ReadFile(h->file);
    std::optional<Bitmap> bmp = bytes ? DecodeImage(*bytes) : std::nullopt;
    if (!bmp || bmp->width != h->width || bmp->height != h->height) {
        Log("sprites: " + h->file.string() + " no longer decodes as the picture it was when loaded");
        const_cast<Holder*>(h)->failed = true;
        return nullptr;
    }
    std::shared_ptr<SpritePixels> px = ToPixels(*bmp);
    px->id = h->id;
    Cache().Put(h, px);
    return px;
}

std::uint64_t PictureIdOf(const Sprite& sprite) {
    const Holder* h = HolderOf(sprite);
    if (!h) return 0;
    StillPending(h, false);
    return h->id;
}

void SetPendingFileHook(PendingFileHook hook) { PendingHook() = std::move(hook); }

std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width, int height,
                                   std::vector<std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return nullptr;
    auto h = std::make_unique<Holder>();
    h->width = width;
    h->height = height;
    auto px = std::make_shared<SpritePixels>();
    px->width = width;
    px->height = height;
    px->pixels = std::move(pixels);
    Holder* raw = h.get();
    auto sprite = Wrap(name, std::move(h));
    px->id = raw->id;
    raw->pixels = std::move(px);
    return sprite;
}

std::shared_ptr<Sprite> DecodeSprite(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto bmp = DecodeImage(bytes);
    if (!bmp) return nullptr;
    std::shared_ptr<SpritePixels> px = ToPixels(*bmp);
    return MakeSprite(name, bmp->width, bmp->height, std::move(px->pixels));
}

namespace {

// The first bytes of a file; false when it cannot be opened. Only they are read (a list's
// previews are hundreds of files, of which just the header is needed now).
bool ReadHead(const std::filesystem::path& file, std::uint8_t* head, std::size_t size, std::size_t& got) {
    got = 0;
#if defined(__unix__)
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
#if defined(POSIX_FADV_RANDOM)
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);  // no read-ahead past the header
#endif
    while (got < size) {
        ssize_t n = ::pread(fd, head + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
#else
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(size));
    got = static_cast<std::size_t>(in.gcount());
    return true;
#endif
}

}  // namespace

std::shared_ptr<Sprite> LoadSpriteFile(const std::string& name, const std::filesystem::path& file) {
    std::uint8_t head[24];
    std::size_t got = 0;
    if (!ReadHead(file, head, sizeof head, got)) {
        Log("sprites: cannot read " + file.string());
        return nullptr;
    }
    int width = 0, height = 0;
    if (PngHeaderSize(head, got, width, height)) {
        auto h = std::make_unique<Holder>();
        h->width = width;
        h->height = height;
        h->file = file;
        const PendingFileHook& hook = PendingHook();
        h->pending = hook && hook(file, false);
        return Wrap(name, std::move(h));
    }
    auto bytes = ReadFile(file);
    if (!bytes) {
        Log("sprites: cannot read " + file.string());
        return nullptr;
    }
    return DecodeSprite(name, *bytes);
}

PictureCacheStats PictureCache() { return Cache().Stats(); }
void SetPictureCacheLimit(std::size_t bytes) { Cache().SetLimit(bytes); }
void ClearPictureCache() { Cache().Clear(); }

}  // namespace platform
