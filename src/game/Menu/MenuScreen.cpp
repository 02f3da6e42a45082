#include "game/Menu/MenuScreen.h"

#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/Menu/LevelsView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"

template class platform::FieldComponentT<game::MenuScreen>;

namespace game {

void MenuScreen::Register() { platform::ComponentRegistry::Register<MenuScreen>("MenuScreen"); }

}  // namespace game
