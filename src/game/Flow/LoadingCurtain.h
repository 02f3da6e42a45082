#pragma once
#include <functional>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class OpacityGroup;
}

namespace game {

// The full-screen cover that hides screen changes (layout "Huds/Curtain"). Its state is the
// opacity of _curtain, a widget group over the whole screen (0 transparent, 1 opaque). The
// fades run on the curtain's own object, a step of 0.09 every 0.01 s of game time, so a
// fade from one end to the other takes 12 steps and never less than 12 frames. A fade's first
// step runs inside Show / Hide: a Show on an opaque curtain (a Hide on a transparent one)
// completes before it returns.
//
// A fade in one direction ends the fade in the other that may still run (its completion is
// not called): two fades pulling against each other would never finish.
//
// The object marks itself persistent when it is created.
class LoadingCurtain : public platform::ComponentT<LoadingCurtain> {
public:
    static constexpr float FadeStep = 0.09f;
    static constexpr double FadeInterval = 0.01;

    // Null in the layout: the curtain object's own group (one is added when it has none).
    platform::OpacityGroup* _curtain = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("_curtain", &LoadingCurtain::_curtain));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Fades to opaque; onShowed (may be empty) is called when the curtain is opaque.
    void Show(std::function<void()> onShowed = {});
    // Fades to transparent; onHided (may be empty) is called when it is transparent.
    void Hide(std::function<void()> onHided = {});

    // 0 transparent, 1 opaque.
    float Opacity() const;

    platform::Routine DoFadeOut(std::function<void()> onShowed);
    platform::Routine DoFadeIn(std::function<void()> onHided);

private:
    void Start(platform::Routine routine, bool toOpaque);
    void SetOpacity(float value);

    platform::RoutineHandle _fadeOut;
    platform::RoutineHandle _fadeIn;
};

}  // namespace game
