#pragma once
// An RGBA picture in memory (captured frames, previews) and its PNG form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, top row first

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t Pixel(int x, int y) const;  // 0xRRGGBBAA
};

// PNG bytes of the picture; empty on failure.
std::vector<std::uint8_t> EncodePng(const Bitmap& image);
// A PNG (or any format SDL_image reads) into RGBA; nullopt if it is not a picture.
std::optional<Bitmap> DecodeImage(const std::vector<std::uint8_t>& bytes);
// Writes bytes to path (replacing the file); false with error set on failure.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string* error = nullptr);
// EncodePng then WriteFileBytes.
bool SavePng(const Bitmap& image, const std::string& path, std::string* error = nullptr);

}  // namespace platform
