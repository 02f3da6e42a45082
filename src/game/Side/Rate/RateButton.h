#pragma once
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

    void OnCreated() override;
    void OnResume() override;
    void RemapReferences(const platform::CloneMap& map) override;

    void OnClick();
    void RateInStore();
    void ShowThanksText();
};

}  // namespace game
