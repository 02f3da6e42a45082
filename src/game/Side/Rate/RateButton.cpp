#include "game/Side/Rate/RateButton.h"

#include "game/Side/Rate/RateController.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Rate/StarButton.h"
#include "game/Side/Settings/LinksConfig.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/LinkOpener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void RateButton::OnCreated() {
    if (auto* button = gameObject()->GetComponent<platform::Button>()) button->onClick.Add([this] { OnClick(); });
}

void RateButton::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void RateButton::OnClick() {
    // The stars of this prompt: below the RateScreen it belongs to (or the button's parent).
    const platform::GameObject* scope = gameObject()->parent() ? gameObject()->parent() : gameObject();
    for (const platform::GameObject* o = gameObject(); o; o = o->parent())
        if (o->GetComponent<RateScreen>()) {
            scope = o;
            break;
        }
    int selected = 0;
    for (StarButton* star : scope->GetComponentsInChildren<StarButton>(true))
        if (star->IsSelected) ++selected;
    if (selected > 2) RateInStore();
    ShowThanksText();
    if (RateController* scheduler = RateController::Instance()) scheduler->DisableTracking();
}

void RateButton::RateInStore() {
    isSendedToStore = true;
    const std::string& store = LinksConfig::Get(platformServices().Assets).StorePage;
    if (!platform::LinkOpener::Open(store, platformServices().OpenLink)) platform::Log("rate: store page not opened: " + store);
}

void RateButton::ShowThanksText() {
    if (_descriptionText) _descriptionText->gameObject()->SetActive(false);
    if (_starsImage) _starsImage->SetActive(false);
    if (_thanksText) _thanksText->gameObject()->SetActive(true);
    // The flag is kept while the button is hidden: the player who went to the store and comes
    // back is thanked with the celebration on resume.
    gameObject()->SetActive(false);
}

void RateButton::OnResume() {
    if (!isSendedToStore) return;
    isSendedToStore = false;
    if (_soundController && _soundController->LevelComplete) _soundController->LevelComplete->Play();
    if (_confetti) {
        _confetti->Stop();
        _confetti->Play();
    }
}

void RateButton::Register() { platform::ComponentRegistry::Register<RateButton>("RateButton"); }

}  // namespace game
