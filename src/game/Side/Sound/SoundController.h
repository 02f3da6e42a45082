#pragma once
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {
class AudioSource;
}

namespace game {

class IAudioService;

// One per screen layout (fragment "Huds/Parts/Sounds"): applies the sound setting as volumes
// to the audio sources that exist when it is created, and holds the two effect sounds.
// WordComplete and LevelComplete bind the children of those names when present.
//
// Sources collected from other screens or long-lived objects may go before this controller
// does; each change re-checks that a source is still live before touching it.
class SoundController : public platform::ComponentT<SoundController> {
public:
    static constexpr float GeneralVolume = 1.0f;
    static constexpr float WordCompleteVolume = 0.5f;
    static constexpr float LevelCompleteVolume = 0.13f;

    platform::AudioSource* WordComplete = nullptr;
    platform::AudioSource* LevelComplete = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("WordComplete", &SoundController::WordComplete),
                                   Layout("LevelComplete", &SoundController::LevelComplete),
                                   Named("WordComplete", &SoundController::WordComplete, platform::kOptional),
                                   Named("LevelComplete", &SoundController::LevelComplete, platform::kOptional));
    }
    static void Register();

    SoundController() = default;
    // A copy starts unsubscribed, with nothing collected.
    SoundController(const SoundController& other);
    SoundController& operator=(const SoundController&) = delete;

    void OnCreated() override;
    void Update(float deltaTime) override;
    void OnDestroyed() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Sound on: every collected source to 1, then WordComplete 0.5 and LevelComplete 0.13.
    // Sound off: every collected source to 0.
    void ChangeSoundState();

    const std::vector<platform::AudioSource*>& AudioSources() const { return _audioSources; }
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    void Connect();

    IAudioService* _audioService = nullptr;
    std::vector<platform::AudioSource*> _audioSources;
    platform::EventToken _subscription = 0;
    bool _subscribed = false;
    platform::LifeToken _life;
};

}  // namespace game
