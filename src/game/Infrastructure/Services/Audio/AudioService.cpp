#include "game/Infrastructure/Services/Audio/AudioService.h"

#include "platform/io/PreferenceStore.h"

namespace game {

AudioService::AudioService(platform::PreferenceStore* preferences) : _preferences(preferences) {
    _isSoundsEnabled = !_preferences || _preferences->GetInt(SoundsEnabledKey, 1) == 1;
}

void AudioService::EnableSound() {
    _isSoundsEnabled = true;
    _onChangeSoundState();
    if (_preferences) _preferences->SetInt(SoundsEnabledKey, 1);
}

void AudioService::DisableSound() {
    _isSoundsEnabled = false;
    _onChangeSoundState();
    if (_preferences) _preferences->SetInt(SoundsEnabledKey, 0);
}

}  // namespace game
