#include "game/UI/SwitcherModule.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"

namespace game {

void SwitcherModule::OnCreated() {
    if (SwitchButton) SwitchButton->onClick.Add([this] { Switch(); });
}

void SwitcherModule::OnDestroyed() {
    if (platform::Engine* engine = gameObject()->engine(); engine && _animation) engine->StopRoutine(_animation);
}

void SwitcherModule::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void SwitcherModule::Switch() {
    platform::Engine* engine = gameObject()->engine();
    if (!engine) return;
    // Only the knob's own animation runs on this control; it ends where the knob stands.
    if (_animation) engine->StopRoutine(_animation);
    _animation = engine->StartRoutine(SwitchAnimation(), gameObject());
    isLeft = !isLeft;
}

void SwitcherModule::SwitchOnStart() {
    if (Switcher) {
        Tint(isLeft ? RightColor : LeftColor);
        Switcher->rect.AnchoredPosition.x = isLeft ? rightLocalPosition : leftLocalPosition;
    }
    isLeft = !isLeft;
}

platform::Routine SwitcherModule::SwitchAnimation() {
    if (!Switcher) co_return;
    platform::Engine* engine = gameObject()->engine();
    float& x = Switcher->rect.AnchoredPosition.x;
    if (isLeft) {
        Tint(RightColor);
        while (x < rightLocalPosition) {
            x += SwitchSpeed * (engine ? engine->DeltaTime() : 0);
            co_await platform::WaitForFrame{};
        }
    } else {
        Tint(LeftColor);
        while (x > leftLocalPosition) {
            x -= SwitchSpeed * (engine ? engine->DeltaTime() : 0);
            co_await platform::WaitForFrame{};
        }
    }
}

void SwitcherModule::Tint(const platform::Color& color) {
    if (!Switcher) return;
    if (auto* image = Switcher->GetComponent<platform::Image>()) image->color = color;
    else if (auto* shape = Switcher->GetComponent<platform::Shape>()) shape->fillColor = color;
}

void SwitcherModule::Register() { platform::ComponentRegistry::Register<SwitcherModule>("SwitcherModule"); }

}  // namespace game
