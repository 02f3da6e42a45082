#pragma once
#include <utility>

#include "game/Infrastructure/Services/Audio/IAudioService.h"

namespace platform {
class PreferenceStore;
}

namespace game {

// Keeps the sound setting under the preference "soundsEnabled" (1 on, anything else off;
// absent counts as on). The store is not owned and must outlive the service.
class AudioService : public IAudioService {
public:
    static constexpr const char* SoundsEnabledKey = "soundsEnabled";

    explicit AudioService(platform::PreferenceStore* preferences);

    platform::Event<>& OnChangeSoundState() override { return _onChangeSoundState; }
    void SetOnChangeSoundState(platform::Event<> value) override {
        _onChangeSoundState = std::move(value);
    }
    bool isSoundsEnabled() const override { return _isSoundsEnabled; }
    // Changes the flag only: neither raises the event nor stores it.
    void SetisSoundsEnabled(bool value) override { _isSoundsEnabled = value; }
    // Set the flag, raise OnChangeSoundState, store 1 (or 0).
    void EnableSound() override;
    void DisableSound() override;

private:
    platform::PreferenceStore* _preferences;
    platform::Event<> _onChangeSoundState;
    bool _isSoundsEnabled = true;
};

}  // namespace game
