#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

class SwitcherModule;

// The settings panel (fragment "Huds/Parts/SettingsPanel"; the game screen's copy adds
// "ResetCrossword"). Fields bind by object name when created; ResetCrossword and SwitcherModule
// may be absent. The panel's "Close" button is wired by the layout.
class SettingsView : public platform::ComponentT<SettingsView> {
public:
    platform::Button* Hints = nullptr;
    platform::Button* RateUs = nullptr;
    platform::Button* MessageUs = nullptr;
    platform::Button* Politics = nullptr;
    platform::Button* ResetCrossword = nullptr;
    platform::Button* SwitchSounds = nullptr;
    game::SwitcherModule* SwitcherModule = nullptr;
    // The game screen's "show errors" row: its button and its switch (both may be absent).
    platform::Button* SwitchErrors = nullptr;
    game::SwitcherModule* ErrorsSwitcher = nullptr;
    platform::Button* VK = nullptr;
    platform::Button* OK = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Hints", &SettingsView::Hints, platform::kOptional),
                                   Named("RateUs", &SettingsView::RateUs),
                                   Named("MessageUs", &SettingsView::MessageUs),
                                   Named("Politics", &SettingsView::Politics),
                                   Named("ResetCrossword", &SettingsView::ResetCrossword, platform::kOptional),
                                   Named("SwitchSounds", &SettingsView::SwitchSounds),
                                   Named("SwitcherModule", &SettingsView::SwitcherModule, platform::kOptional),
                                   Named("SwitchErrors", &SettingsView::SwitchErrors, platform::kOptional),
                                   Named("ErrorsSwitcher", &SettingsView::ErrorsSwitcher, platform::kOptional),
                                   Named("VK", &SettingsView::VK),
                                   Named("OK", &SettingsView::OK));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game
