#include "game/Side/Rate/StarButton.h"

#include "game/Side/Rate/RateScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
// The stars of the same prompt: everything below the prompt's RateScreen, or below the
// star's parent when it is not inside one.
std::vector<StarButton*> StarsOfPrompt(const platform::GameObject& star) {
    const platform::GameObject* scope = star.parent() ? star.parent() : &star;
    for (const platform::GameObject* o = &star; o; o = o->parent())
        if (o->GetComponent<RateScreen>()) {
            scope = o;
            break;
        }
    return scope->GetComponentsInChildren<StarButton>(true);
}
}  // namespace

void StarButton::OnCreated() {
    if (!_imageComponent) _imageComponent = gameObject()->GetComponent<platform::Image>();
    if (auto* button = gameObject()->GetComponent<platform::Button>()) button->onClick.Add([this] { OnClick(); });
}

void StarButton::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void StarButton::OnClick() {
    for (StarButton* star : StarsOfPrompt(*gameObject())) {
        star->IsSelected = Number >= star->Number;
        // The tapped star's pictures, as the prompt's stars share one look.
        if (star->_imageComponent) star->_imageComponent->sprite = star->IsSelected ? _redStarSprite : _whiteStarSprite;
    }
}

void StarButton::Register() { platform::ComponentRegistry::Register<StarButton>("StarButton"); }

}  // namespace game
