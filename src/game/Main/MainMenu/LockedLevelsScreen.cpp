#include "game/Main/MainMenu/LockedLevelsScreen.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/TextLabel.h"

namespace game {

void LockedLevelsScreen::OnCreated() {
    if (!Text) Text = BindByName<platform::TextLabel>(*gameObject(), "Text");
}

void LockedLevelsScreen::RemapReferences(const platform::CloneMap& map) { platform::Remap(Text, map); }

}  // namespace game
