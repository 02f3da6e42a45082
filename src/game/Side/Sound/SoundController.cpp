#include "game/Side/Sound/SoundController.h"

#include <algorithm>

#include "game/Infrastructure/Services/Audio/IAudioService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

SoundController::SoundController(const SoundController& other)
    : platform::ComponentT<SoundController>(other),
      WordComplete(other.WordComplete),
      LevelComplete(other.LevelComplete) {}

void SoundController::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void SoundController::OnCreated() {
    platform::BindFields(*this);

    Connect();
    if (!_audioService) platform::Log("SoundController: no audio service yet, sounds keep their volumes until there is one");
    // Every active source that exists now, on any loaded screen and the long-lived objects.
    if (auto* engine = gameObject()->engine()) _audioSources = engine->FindObjectsOfType<platform::AudioSource>();
    ChangeSoundState();
}

void SoundController::Connect() {
    if (_audioService || !ServiceLocator::IsRegistered<IAudioService>()) return;
    _audioService = ServiceLocator::GetService<IAudioService>();
    if (!_audioService) return;
    _subscription = _audioService->OnChangeSoundState().Add([this] { ChangeSoundState(); });
    _subscribed = true;
}

void SoundController::Update(float) {
    // A long-lived controller made before the services (the rating prompt's) joins them here.
    if (_audioService) return;
    Connect();
    if (_audioService) ChangeSoundState();
}

void SoundController::OnDestroyed() {
    if (_subscribed && _audioService) _audioService->OnChangeSoundState().Remove(_subscription);
    _subscribed = false;
    _audioSources.clear();
}

void SoundController::ChangeSoundState() {
    if (!_audioService) return;
    platform::Engine* engine = gameObject() ? gameObject()->engine() : nullptr;
    // Sources of screens torn down since they were collected are skipped.
    std::vector<platform::AudioSource*> live;
    if (engine) live = engine->FindObjectsOfType<platform::AudioSource>(true);
    auto isLive = [&](platform::AudioSource* s) {
        return s && std::find(live.begin(), live.end(), s) != live.end();
    };
    const bool on = _audioService->isSoundsEnabled();
    for (auto* s : _audioSources)
        if (isLive(s)) s->SetVolume(on ? GeneralVolume : 0.0f);
    // The screen's own effect sounds follow the switch even when they were not collected
    // (inactive at creation): with sound off nothing of this screen may be heard.
    if (isLive(WordComplete)) WordComplete->SetVolume(on ? WordCompleteVolume : 0.0f);
    if (isLive(LevelComplete)) LevelComplete->SetVolume(on ? LevelCompleteVolume : 0.0f);
}

void SoundController::Register() { platform::ComponentRegistry::Register<SoundController>("SoundController"); }

}  // namespace game
