#include "game/Game/Keyboard/KeyboardView.h"

#include "game/Game/Keyboard/KeyView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void KeyboardView::OnCreated() {
    if (Keys.empty()) Keys = gameObject()->GetComponentsInChildren<KeyView>(true);
    platform::BindFields(*this);
}

void KeyboardView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void KeyboardView::Register() { platform::ComponentRegistry::Register<KeyboardView>("KeyboardView"); }

}  // namespace game
