#include "game/Main/MainMenu/MainMenuView.h"

#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/LockedLevelsScreen.h"
#include "game/Menu/ViewItemExample.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"

template class platform::FieldComponentT<game::MainMenuView>;

namespace game {

void MainMenuView::Register() { platform::ComponentRegistry::Register<MainMenuView>("MainMenuView"); }

}  // namespace game
