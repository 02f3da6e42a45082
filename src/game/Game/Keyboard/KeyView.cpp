#include "game/Game/Keyboard/KeyView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

platform::Button* KeyView::KeyButton() const { return gameObject()->GetComponent<platform::Button>(); }

void KeyView::OnCreated() {
    if (!Letter) Letter = BindByName<platform::TextLabel>(*gameObject(), "Letter");
}

void KeyView::RemapReferences(const platform::CloneMap& map) { platform::Remap(Letter, map); }

}  // namespace game
