#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace game {

class HintsPanelView;
class HintsView;
class BackgroundsPanelView;
class SettingsView;
class LockedLevelsScreen;
class ViewItemExample;
class CategoryButton;
class FXView;
class SoundController;

// Root view of the main menu ("Huds/MenuHud"): a plain holder of the screen's views, each bound
// when the screen is created to the first object below the root named like the field.
class MainMenuView : public platform::FieldComponentT<MainMenuView> {
public:
    HintsPanelView* hintsPanelView = nullptr;
    game::HintsView* HintsView = nullptr;
    game::BackgroundsPanelView* BackgroundsPanelView = nullptr;
    game::SettingsView* SettingsView = nullptr;
    game::LockedLevelsScreen* LockedLevelsScreen = nullptr;
    ViewItemExample* lastPlayedCrossword = nullptr;
    CategoryButton* ClassicCrosswords = nullptr;
    CategoryButton* FiguredCrosswords = nullptr;
    CategoryButton* ThematicCrosswords = nullptr;
    game::FXView* FXView = nullptr;
    game::SoundController* SoundController = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("hintsPanelView", &MainMenuView::hintsPanelView),
                                   Named("HintsView", &MainMenuView::HintsView),
                                   Named("BackgroundsPanelView", &MainMenuView::BackgroundsPanelView),
                                   Named("SettingsView", &MainMenuView::SettingsView),
                                   Named("LockedLevelsScreen", &MainMenuView::LockedLevelsScreen),
                                   Named("lastPlayedCrossword", &MainMenuView::lastPlayedCrossword),
                                   Named("ClassicCrosswords", &MainMenuView::ClassicCrosswords),
                                   Named("FiguredCrosswords", &MainMenuView::FiguredCrosswords),
                                   Named("ThematicCrosswords", &MainMenuView::ThematicCrosswords),
                                   Named("FXView", &MainMenuView::FXView),
                                   Named("SoundController", &MainMenuView::SoundController));
    }
    static void Register();
};

}  // namespace game

// Compiled in MainMenuView.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::MainMenuView>;
