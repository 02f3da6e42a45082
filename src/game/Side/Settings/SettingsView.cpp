#include "game/Side/Settings/SettingsView.h"

#include "game/UI/SwitcherModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void SettingsView::OnCreated() {
    platform::BindFields(*this);
}

void SettingsView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void SettingsView::Register() { platform::ComponentRegistry::Register<SettingsView>("SettingsView"); }

}  // namespace game
