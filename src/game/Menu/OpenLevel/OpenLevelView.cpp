#include "game/Menu/OpenLevel/OpenLevelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void OpenLevelView::OnCreated() {
    platform::BindFields(*this);
}

void OpenLevelView::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void OpenLevelView::Register() { platform::ComponentRegistry::Register<OpenLevelView>("OpenLevelView"); }

}  // namespace game
