#pragma once
// A component that plays one clip. Volume 0..1 applies to the sound it plays next and to the
// one playing now. A source without a clip, or with no audio device (headless), plays nothing;
// PlayCount still counts the requests so that tests can see what the game asked for.
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/media/AudioClip.h"

namespace platform {

class AudioSource : public ComponentT<AudioSource> {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Custom(&AudioSource::ReadClip), Layout("volume", &AudioSource::volume),
                         Layout("loop", &AudioSource::loop), Layout("playOnAwake", &AudioSource::playOnAwake));
    }
    // "clip": the name of a clip of the media resources (see RegisterMediaResources).
    static void ReadClip(AudioSource& s, FieldReader& r);

    void Play();
    void Stop();
    void SetVolume(float v);
    bool isPlaying() const;
    int PlayCount() const { return _playCount; }
    // A copy starts silent: the channel belongs to the original.
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    int _channel = -1;
    int _playCount = 0;
};

}  // namespace platform
