#include "platform/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace platform {

std::uint32_t Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

namespace {

// An SDL_RWops that appends everything written to a byte vector.
struct VectorSink {
    std::vector<std::uint8_t>* out;
    Sint64 pos = 0;
};

Sint64 SinkSize(SDL_RWops* rw) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    return static_cast<Sint64>(s->out->size());
}
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : static_cast<Sint64>(s->out->size());
    Sint64 np = base + offset;
    if (np < 0) return -1;
    s->pos = np;
    return np;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    size_t n = size * num;
    size_t end = static_cast<size_t>(s->pos) + n;
    if (s->out->size() < end) s->out->resize(end);
    std::memcpy(s->out->data() + s->pos, data, n);
    s->pos = static_cast<Sint64>(end);
    return num;
}
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return out;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surf) return out;
    VectorSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surf);
        return out;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = &sink;
    int rc = IMG_SavePNG_RW(surf, rw, 1);
    SDL_FreeSurface(surf);
    if (rc != 0) out.clear();
    return out;
}

std::optional<Bitmap> DecodeImage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return std::nullopt;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return std::nullopt;
    Bitmap b;
    b.width = c->w;
    b.height = c->h;
    b.rgba.resize(static_cast<std::size_t>(c->w) * c->h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&b.rgba[static_cast<std::size_t>(y) * c->w * 4],
                    static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::size_t>(y) * c->pitch, c->w * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return b;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool SavePng(const Bitmap& image, const std::string& path, std::string* error) {
    auto bytes = EncodePng(image);
    if (bytes.empty()) {
        if (error) *error = "cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " picture as PNG";
        return false;
    }
    return WriteFileBytes(path, bytes, error);
}

}  // namespace platform
