#include "game/Menu/ThematicView.h"

#include "game/Main/MainMenu/CategoryButton.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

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
    platform::BindFields(*this);
    ForEachTheme([&](std::string_view key, CategoryButton*& field) {
        if (!field) field = BindByName<CategoryButton>(root, key);
    });
}

void ThematicView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
    ForEachTheme([&](std::string_view, CategoryButton*& field) { platform::Remap(field, map); });
}

void ThematicView::Register() { platform::ComponentRegistry::Register<ThematicView>("ThematicView"); }

}  // namespace game
