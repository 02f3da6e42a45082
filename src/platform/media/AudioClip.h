#pragma once
// A sound loaded from a packaged WAV or OGG file. The encoded bytes are kept and decoded for
// the output device on first play, so clips load (and layouts that name them work) in headless
// runs that have no device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::uint8_t> bytes);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    std::size_t ByteSize() const { return _bytes.size(); }
    // The decoded chunk for the open device (a Mix_Chunk*), or null without a device or when
    // the bytes are not a sound SDL_mixer can read (logged once).
    void* Chunk();

private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    void* _chunk = nullptr;
    unsigned _generation = 0;  // of the device the chunk was decoded for
    bool _failed = false;
};

}  // namespace platform
