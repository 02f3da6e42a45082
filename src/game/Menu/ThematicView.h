#pragma once
#include <string_view>

#include <memory>

#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace platform {
class Button;
}

namespace game {

class HintsPanelView;
class HintsView;
class SettingsView;
class BackgroundsPanelView;
class FXView;
class SoundController;
class CategoryButton;

// Root view of the thematic screen ("Huds/ThematicHud"): the top-bar views, the back button
// and one button per theme, each field named like its theme key. Fields bind by object name
// below the root when the screen is created.
class ThematicView : public platform::FieldComponentT<ThematicView> {
public:
    HintsPanelView* hintsPanelView = nullptr;
    game::HintsView* HintsView = nullptr;
    game::SettingsView* SettingsView = nullptr;
    game::BackgroundsPanelView* BackgroundsPanelView = nullptr;
    platform::Button* Back = nullptr;
    game::FXView* FXView = nullptr;
    game::SoundController* SoundController = nullptr;
    CategoryButton* Biology1 = nullptr;
    CategoryButton* Biology2 = nullptr;
    CategoryButton* Geography = nullptr;
    CategoryButton* Liter = nullptr;
    CategoryButton* Space = nullptr;
    CategoryButton* Informatic = nullptr;
    CategoryButton* Math = nullptr;
    CategoryButton* Music = nullptr;
    CategoryButton* Law = nullptr;
    CategoryButton* DogBreed = nullptr;
    CategoryButton* Sport = nullptr;
    CategoryButton* Dance = nullptr;
    CategoryButton* Physics = nullptr;
    CategoryButton* Philosophy = nullptr;
    CategoryButton* Chemistry = nullptr;
    CategoryButton* Ecology = nullptr;
    CategoryButton* Economy = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("hintsPanelView", &ThematicView::hintsPanelView),
                                   Named("HintsView", &ThematicView::HintsView),
                                   Named("SettingsView", &ThematicView::SettingsView),
                                   Named("BackgroundsPanelView", &ThematicView::BackgroundsPanelView),
                                   Named("Back", &ThematicView::Back),
                                   Named("FXView", &ThematicView::FXView),
                                   Named("SoundController", &ThematicView::SoundController),
                                   Named("Biology1", &ThematicView::Biology1),
                                   Named("Biology2", &ThematicView::Biology2),
                                   Named("Geography", &ThematicView::Geography),
                                   Named("Liter", &ThematicView::Liter),
                                   Named("Space", &ThematicView::Space),
                                   Named("Informatic", &ThematicView::Informatic),
                                   Named("Math", &ThematicView::Math),
                                   Named("Music", &ThematicView::Music),
                                   Named("Law", &ThematicView::Law),
                                   Named("DogBreed", &ThematicView::DogBreed),
                                   Named("Sport", &ThematicView::Sport),
                                   Named("Dance", &ThematicView::Dance),
                                   Named("Physics", &ThematicView::Physics),
                                   Named("Philosophy", &ThematicView::Philosophy),
                                   Named("Chemistry", &ThematicView::Chemistry),
                                   Named("Ecology", &ThematicView::Ecology),
                                   Named("Economy", &ThematicView::Economy));
    }
    static void Register();

    // The button of a theme key ("Space"), or null for a name that is no theme: the theme
    // buttons are the Named fields of type CategoryButton, each named like its key.
    CategoryButton* ThemeButton(std::string_view themeKey) const;
};

}  // namespace game

// Compiled in ThematicView.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::ThematicView>;
