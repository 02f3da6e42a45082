#include "game/Menu/MenuScreen.h"

#include "game/Side/Effects/FXView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/UI/ViewBinding.h"
#include "game/Menu/LevelsView.h"
#include "game/Side/Sound/SoundController.h"

namespace game {

void MenuScreen::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!hintsPanelView) hintsPanelView = BindByName<HintsPanelView>(root, "hintsPanelView");
    if (!HintsView) HintsView = BindByName<game::HintsView>(root, "HintsView");
    if (!LevelsView) LevelsView = BindByName<game::LevelsView>(root, "LevelsView");
    if (!BackgroundsPanelView) BackgroundsPanelView = BindByName<game::BackgroundsPanelView>(root, "BackgroundsPanelView");
    if (!SettingsView) SettingsView = BindByName<game::SettingsView>(root, "SettingsView");
    if (!FXView) FXView = BindByName<game::FXView>(root, "FXView");
    if (!OpenLevelView) OpenLevelView = BindByName<game::OpenLevelView>(root, "OpenLevelView", false);
    if (!OtherGameView) OtherGameView = BindByName<platform::GameObject>(root, "OtherGameView", false);
    if (!SoundController) SoundController = BindByName<game::SoundController>(root, "SoundController");
}

void MenuScreen::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(hintsPanelView, map);
    platform::Remap(HintsView, map);
    platform::Remap(LevelsView, map);
    platform::Remap(BackgroundsPanelView, map);
    platform::Remap(SettingsView, map);
    platform::Remap(FXView, map);
    platform::Remap(OpenLevelView, map);
    platform::Remap(OtherGameView, map);
    platform::Remap(SoundController, map);
}

}  // namespace game
