#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class TextLabel;
class ParticleEffect;
}  // namespace platform

namespace game {

class SoundController;

// The rating prompt's confirm button. Three stars or more open the store page; any
// confirmation thanks the player and stops the schedule for good. A return to the app after
// the store page was opened is celebrated with the level-complete sound and confetti.
class RateButton : public platform::ComponentT<RateButton> {
public:
    platform::GameObject* _starsImage = nullptr;       // the row of stars
    platform::TextLabel* _descriptionText = nullptr;
    platform::TextLabel* _thanksText = nullptr;
    SoundController* _soundController = nullptr;
    platform::ParticleEffect* _confetti = nullptr;
    bool isSendedToStore = false;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("_starsImage", &RateButton::_starsImage),
                                   Layout("_descriptionText", &RateButton::_descriptionText),
                                   Layout("_thanksText", &RateButton::_thanksText),
                                   Layout("_soundController", &RateButton::_soundController),
                                   Layout("_confetti", &RateButton::_confetti));
    }
    static void Register();

    void OnCreated() override;
    void OnResume() override;
    void RemapReferences(const platform::CloneMap& map) override;

    void OnClick();
    void RateInStore();
    void ShowThanksText();
};

}  // namespace game
