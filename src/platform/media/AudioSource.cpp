#include "platform/media/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/media/AudioDevice.h"

namespace platform {

namespace {
int MixVolume(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o), clip(o.clip), volume(o.volume), loop(o.loop),
      playOnAwake(o.playOnAwake) {}

void AudioSource::OnCreated() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroyed() { Stop(); }

void AudioSource::Play() {
    ++_playCount;
    if (!clip || !AudioDevice::IsOpen()) return;
    auto* chunk = static_cast<Mix_Chunk*>(clip->Chunk());
    if (!chunk) return;
    Stop();
    _channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (_channel >= 0) Mix_Volume(_channel, MixVolume(volume));
}

void AudioSource::Stop() {
    if (_channel >= 0 && AudioDevice::IsOpen() && isPlaying()) Mix_HaltChannel(_channel);
    _channel = -1;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (_channel >= 0 && AudioDevice::IsOpen()) Mix_Volume(_channel, MixVolume(volume));
}

bool AudioSource::isPlaying() const {
    if (_channel < 0 || !AudioDevice::IsOpen() || !clip) return false;
    // The channel may have been reused by another source since; compare the chunk.
    return Mix_Playing(_channel) && Mix_GetChunk(_channel) == clip->Chunk();
}

}  // namespace platform
