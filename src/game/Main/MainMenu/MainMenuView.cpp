#include "game/Main/MainMenu/MainMenuView.h"

#include "game/Side/Effects/FXView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/LockedLevelsScreen.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/UI/ViewBinding.h"
#include "game/Side/Sound/SoundController.h"
#include "game/Menu/ViewItemExample.h"

namespace game {

void MainMenuView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!hintsPanelView) hintsPanelView = BindByName<HintsPanelView>(root, "hintsPanelView");
    if (!HintsView) HintsView = BindByName<game::HintsView>(root, "HintsView");
    if (!BackgroundsPanelView) BackgroundsPanelView = BindByName<game::BackgroundsPanelView>(root, "BackgroundsPanelView");
    if (!SettingsView) SettingsView = BindByName<game::SettingsView>(root, "SettingsView");
    if (!LockedLevelsScreen) LockedLevelsScreen = BindByName<game::LockedLevelsScreen>(root, "LockedLevelsScreen");
    if (!lastPlayedCrossword) lastPlayedCrossword = BindByName<ViewItemExample>(root, "lastPlayedCrossword");
    if (!ClassicCrosswords) ClassicCrosswords = BindByName<CategoryButton>(root, "ClassicCrosswords");
    if (!FiguredCrosswords) FiguredCrosswords = BindByName<CategoryButton>(root, "FiguredCrosswords");
    if (!ThematicCrosswords) ThematicCrosswords = BindByName<CategoryButton>(root, "ThematicCrosswords");
    if (!FXView) FXView = BindByName<game::FXView>(root, "FXView");
    if (!SoundController) SoundController = BindByName<game::SoundController>(root, "SoundController");
}

void MainMenuView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(hintsPanelView, map);
    platform::Remap(HintsView, map);
    platform::Remap(BackgroundsPanelView, map);
    platform::Remap(SettingsView, map);
    platform::Remap(LockedLevelsScreen, map);
    platform::Remap(lastPlayedCrossword, map);
    platform::Remap(ClassicCrosswords, map);
    platform::Remap(FiguredCrosswords, map);
    platform::Remap(ThematicCrosswords, map);
    platform::Remap(FXView, map);
    platform::Remap(SoundController, map);
}

}  // namespace game
