#include "platform/media/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"
#include "platform/media/AudioDevice.h"

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)) {}

AudioClip::~AudioClip() {
    // A chunk of an earlier opening of the device was freed when it closed.
    if (_chunk && _generation == AudioDevice::Generation() && AudioDevice::IsOpen()) {
        AudioDevice::Untrack(_chunk);
        Mix_FreeChunk(static_cast<Mix_Chunk*>(_chunk));
    }
}

void* AudioClip::Chunk() {
    if (_chunk && _generation != AudioDevice::Generation()) _chunk = nullptr;
    if (_chunk || _failed || !AudioDevice::IsOpen()) return _chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) {
        _failed = true;
        Log("audio: cannot decode " + _name + ": " + Mix_GetError());
        return nullptr;
    }
    _chunk = c;
    _generation = AudioDevice::Generation();
    AudioDevice::Track(c);
    return _chunk;
}

}  // namespace platform
