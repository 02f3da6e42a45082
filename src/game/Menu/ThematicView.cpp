#include "game/Menu/ThematicView.h"

#include "game/UI/CategoryButton.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"

template class platform::FieldComponentT<game::ThematicView>;

namespace game {

CategoryButton* ThematicView::ThemeButton(std::string_view themeKey) const {
    CategoryButton* found = nullptr;
    platform::field::ForEach(Fields(), [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (platform::field::IsNamed<F>::value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f.get(*this))>, CategoryButton*>)
                if (themeKey == f.name) found = f.get(*this);
        }
    });
    return found;
}

void ThematicView::Register() { platform::ComponentRegistry::Register<ThematicView>("ThematicView"); }

}  // namespace game
