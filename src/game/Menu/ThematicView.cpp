#include "game/Menu/ThematicView.h"

#include "game/Side/Effects/FXView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/UI/CategoryButton.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/UI/ViewBinding.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/ui/Button.h"

namespace game {

template <class F>
void ThematicView::ForEachTheme(F&& f) {
    f("Biology1", Biology1);
    f("Biology2", Biology2);
    f("Geography", Geography);
    f("Liter", Liter);
    f("Space", Space);
    f("Informatic", Informatic);
    f("Math", Math);
    f("Music", Music);
    f("Law", Law);
    f("DogBreed", DogBreed);
    f("Sport", Sport);
    f("Dance", Dance);
    f("Physics", Physics);
    f("Philosophy", Philosophy);
    f("Chemistry", Chemistry);
    f("Ecology", Ecology);
    f("Economy", Economy);
}

CategoryButton* ThematicView::ThemeButton(std::string_view themeKey) const {
    CategoryButton* found = nullptr;
    const_cast<ThematicView*>(this)->ForEachTheme([&](std::string_view key, CategoryButton*& field) {
        if (key == themeKey) found = field;
    });
    return found;
}

void ThematicView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!hintsPanelView) hintsPanelView = BindByName<HintsPanelView>(root, "hintsPanelView");
    if (!HintsView) HintsView = BindByName<game::HintsView>(root, "HintsView");
    if (!SettingsView) SettingsView = BindByName<game::SettingsView>(root, "SettingsView");
    if (!BackgroundsPanelView) BackgroundsPanelView = BindByName<game::BackgroundsPanelView>(root, "BackgroundsPanelView");
    if (!Back) Back = BindByName<platform::Button>(root, "Back");
    if (!FXView) FXView = BindByName<game::FXView>(root, "FXView");
    if (!SoundController) SoundController = BindByName<game::SoundController>(root, "SoundController");
    ForEachTheme([&](std::string_view key, CategoryButton*& field) {
        if (!field) field = BindByName<CategoryButton>(root, key);
    });
}

void ThematicView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(hintsPanelView, map);
    platform::Remap(HintsView, map);
    platform::Remap(SettingsView, map);
    platform::Remap(BackgroundsPanelView, map);
    platform::Remap(Back, map);
    platform::Remap(FXView, map);
    platform::Remap(SoundController, map);
    ForEachTheme([&](std::string_view, CategoryButton*& field) { platform::Remap(field, map); });
}

}  // namespace game
