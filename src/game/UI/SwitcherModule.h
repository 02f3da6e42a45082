#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
}

namespace game {

// A two-position switch: a knob that slides between a left and a right local position and
// changes colour, tinted at the right end and white at the left. It only animates and tracks
// its own position; whoever owns the setting handles the press and, to show a stored setting
// at start-up, asks for the jump to the other end (SwitchOnStart).
//
// Layout settings: SwitchButton (whose presses animate the switch), Switcher (the knob; its
// Image, or else its Shape, takes the colour), leftLocalPosition / rightLocalPosition (the
// knob's horizontal anchored position at each end), isLeft (where the layout puts the knob),
// SwitchSpeed (layout units per second).
class SwitcherModule : public platform::ComponentT<SwitcherModule> {
public:
    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("SwitchButton", &SwitcherModule::SwitchButton),
                                   Layout("Switcher", &SwitcherModule::Switcher),
                                   Layout("leftLocalPosition", &SwitcherModule::leftLocalPosition),
                                   Layout("rightLocalPosition", &SwitcherModule::rightLocalPosition),
                                   Layout("isLeft", &SwitcherModule::isLeft),
                                   Layout("SwitchSpeed", &SwitcherModule::SwitchSpeed));
    }
    static void Register();

    static constexpr platform::Color RightColor{0.7411765f, 0.8431373f, 0.2235294f, 1};
    static constexpr platform::Color LeftColor{1, 1, 1, 1};

    platform::Button* SwitchButton = nullptr;
    platform::GameObject* Switcher = nullptr;
    float leftLocalPosition = 0;
    float rightLocalPosition = 0;
    bool isLeft = true;
    float SwitchSpeed = 600;

    // Appends Switch to SwitchButton's click actions.
    void OnCreated() override;
    void OnDestroyed() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Animated change to the other end; a press during an animation turns the knob back from
    // where it is.
    void Switch();
    // Immediate change to the other end, without animation.
    void SwitchOnStart();
    // The routine that moves the knob towards the end opposite to isLeft as it is when the
    // routine starts.
    platform::Routine SwitchAnimation();

private:
    void Tint(const platform::Color& color);
    platform::RoutineHandle _animation;
};

}  // namespace game
