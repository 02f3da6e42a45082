#include "game/Main/MainMenu/LockedLevelsScreen.h"

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void LockedLevelsScreen::OnCreated() {
    platform::BindFields(*this);
}

void LockedLevelsScreen::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void LockedLevelsScreen::Register() { platform::ComponentRegistry::Register<LockedLevelsScreen>("LockedLevelsScreen"); }

}  // namespace game
