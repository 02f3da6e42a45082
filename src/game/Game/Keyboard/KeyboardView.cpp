#include "game/Game/Keyboard/KeyboardView.h"

#include "game/Game/Keyboard/KeyView.h"
#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"

namespace game {

void KeyboardView::OnCreated() {
    if (Keys.empty()) Keys = gameObject()->GetComponentsInChildren<KeyView>(true);
    if (!ClearButton) ClearButton = BindByName<platform::Button>(*gameObject(), "ClearButton");
}

void KeyboardView::RemapReferences(const platform::CloneMap& map) {
    for (auto*& k : Keys) platform::Remap(k, map);
    platform::Remap(ClearButton, map);
}

}  // namespace game
