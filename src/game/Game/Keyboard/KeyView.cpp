#include "game/Game/Keyboard/KeyView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

platform::Button* KeyView::KeyButton() const { return gameObject()->GetComponent<platform::Button>(); }

void KeyView::OnCreated() {
    platform::BindFields(*this);
}

void KeyView::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void KeyView::Register() { platform::ComponentRegistry::Register<KeyView>("KeyView"); }

}  // namespace game
