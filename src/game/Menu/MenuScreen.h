#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace game {

class HintsPanelView;
class HintsView;
class LevelsView;
class BackgroundsPanelView;
class SettingsView;
class FXView;
class OpenLevelView;
class SoundController;

// Root view of the levels screen ("Huds/CategoryHud"); fields bind by object name below the
// root when the screen is created. OpenLevelView and OtherGameView are optional here (the
// screen reaches its open-level dialog through LevelsView).
class MenuScreen : public platform::FieldComponentT<MenuScreen> {
public:
    HintsPanelView* hintsPanelView = nullptr;
    game::HintsView* HintsView = nullptr;
    game::LevelsView* LevelsView = nullptr;
    game::BackgroundsPanelView* BackgroundsPanelView = nullptr;
    game::SettingsView* SettingsView = nullptr;
    game::FXView* FXView = nullptr;
    game::OpenLevelView* OpenLevelView = nullptr;
    platform::GameObject* OtherGameView = nullptr;
    game::SoundController* SoundController = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("hintsPanelView", &MenuScreen::hintsPanelView),
                                   Named("HintsView", &MenuScreen::HintsView),
                                   Named("LevelsView", &MenuScreen::LevelsView),
                                   Named("BackgroundsPanelView", &MenuScreen::BackgroundsPanelView),
                                   Named("SettingsView", &MenuScreen::SettingsView),
                                   Named("FXView", &MenuScreen::FXView),
                                   Named("OpenLevelView", &MenuScreen::OpenLevelView, platform::kOptional),
                                   Named("OtherGameView", &MenuScreen::OtherGameView, platform::kOptional),
                                   Named("SoundController", &MenuScreen::SoundController));
    }
    static void Register();
};

}  // namespace game

// Compiled in MenuScreen.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::MenuScreen>;
