#include "game/Flow/LoadingCurtain.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/OpacityGroup.h"

namespace game {

void LoadingCurtain::OnCreated() {
    if (!_curtain) _curtain = gameObject()->GetComponent<platform::OpacityGroup>();
    if (!_curtain) {
        _curtain = gameObject()->AddComponent<platform::OpacityGroup>();
        _curtain->alpha = 0;
    }
    if (auto* engine = gameObject()->engine()) engine->DontDestroyOnLoad(gameObject());
}

void LoadingCurtain::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

float LoadingCurtain::Opacity() const { return _curtain ? _curtain->alpha : 0.0f; }

void LoadingCurtain::SetOpacity(float value) {
    if (_curtain) _curtain->alpha = std::clamp(value, 0.0f, 1.0f);
}

void LoadingCurtain::Show(std::function<void()> onShowed) { Start(DoFadeOut(std::move(onShowed)), true); }

void LoadingCurtain::Hide(std::function<void()> onHided) { Start(DoFadeIn(std::move(onHided)), false); }

void LoadingCurtain::Start(platform::Routine routine, bool toOpaque) {
    platform::Engine* engine = gameObject() ? gameObject()->engine() : nullptr;
    if (!engine) return;
    platform::RoutineHandle& other = toOpaque ? _fadeIn : _fadeOut;
    if (other) {
        engine->StopRoutine(other);
        other = {};
    }
    (toOpaque ? _fadeOut : _fadeIn) = engine->StartRoutine(std::move(routine), gameObject());
}

platform::Routine LoadingCurtain::DoFadeOut(std::function<void()> onShowed) {
    while (Opacity() < 1) {
        SetOpacity(Opacity() + FadeStep);
        co_await platform::WaitForSeconds{FadeInterval};
    }
    _fadeOut = {};  // done: a fade started by the completion must not stop this one
    if (onShowed) onShowed();
}

platform::Routine LoadingCurtain::DoFadeIn(std::function<void()> onHided) {
    while (Opacity() > 0) {
        SetOpacity(Opacity() - FadeStep);
        co_await platform::WaitForSeconds{FadeInterval};
    }
    _fadeIn = {};
    if (onHided) onHided();
}

void LoadingCurtain::Register() { platform::ComponentRegistry::Register<LoadingCurtain>("LoadingCurtain"); }

}  // namespace game
