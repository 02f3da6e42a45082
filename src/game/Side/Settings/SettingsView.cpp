#include "game/Side/Settings/SettingsView.h"

#include "game/UI/ViewBinding.h"
#include "game/UI/SwitcherModule.h"
#include "platform/ui/Button.h"

namespace game {

void SettingsView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!Hints) Hints = BindByName<platform::Button>(root, "Hints", false);
    if (!RateUs) RateUs = BindByName<platform::Button>(root, "RateUs");
    if (!MessageUs) MessageUs = BindByName<platform::Button>(root, "MessageUs");
    if (!Politics) Politics = BindByName<platform::Button>(root, "Politics");
    if (!ResetCrossword) ResetCrossword = BindByName<platform::Button>(root, "ResetCrossword", false);
    if (!SwitchSounds) SwitchSounds = BindByName<platform::Button>(root, "SwitchSounds");
    if (!SwitcherModule) SwitcherModule = BindByName<game::SwitcherModule>(root, "SwitcherModule", false);
    if (!SwitchErrors) SwitchErrors = BindByName<platform::Button>(root, "SwitchErrors", false);
    if (!ErrorsSwitcher) ErrorsSwitcher = BindByName<game::SwitcherModule>(root, "ErrorsSwitcher", false);
    if (!VK) VK = BindByName<platform::Button>(root, "VK");
    if (!OK) OK = BindByName<platform::Button>(root, "OK");
}

void SettingsView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Hints, map);
    platform::Remap(RateUs, map);
    platform::Remap(MessageUs, map);
    platform::Remap(Politics, map);
    platform::Remap(ResetCrossword, map);
    platform::Remap(SwitchSounds, map);
    platform::Remap(SwitcherModule, map);
    platform::Remap(SwitchErrors, map);
    platform::Remap(ErrorsSwitcher, map);
    platform::Remap(VK, map);
    platform::Remap(OK, map);
}

}  // namespace game
