#include "game/Menu/MenuScreen.h"

#include "game/Main/OpenLevel/OpenLevelView.h"
#include "game/Menu/LevelsView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void MenuScreen::OnCreated() {
    platform::BindFields(*this);
}

void MenuScreen::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void MenuScreen::Register() { platform::ComponentRegistry::Register<MenuScreen>("MenuScreen"); }

}  // namespace game
