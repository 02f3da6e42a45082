#include "game/Menu/LevelsView.h"

#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/UI/ViewBinding.h"
#include "game/UI/SwitcherModule.h"
#include "game/Menu/ScrollExample.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

void LevelsView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!LevelsPanel) LevelsPanel = BindByName<platform::GameObject>(root, "LevelsPanel", false);
    if (!LevelsSwitch) LevelsSwitch = BindByName<platform::Button>(root, "LevelsSwitch");
    if (!LevelsSwitcherModule) LevelsSwitcherModule = BindByName<SwitcherModule>(root, "LevelsSwitcherModule");
    if (!BackButton) BackButton = BindByName<platform::Button>(root, "BackButton");
    if (!ThemeButtonEnable) ThemeButtonEnable = BindByName<platform::GameObject>(root, "ThemeButtonEnable", false);
    if (!ThemeButtonDisable) ThemeButtonDisable = BindByName<platform::GameObject>(root, "ThemeButtonDisable", false);
    if (!OpenLevelView) OpenLevelView = BindByName<game::OpenLevelView>(root, "OpenLevelView");
    if (!PlaceHolderExample) PlaceHolderExample = BindByName<ScrollExample>(root, "PlaceHolderExample");
    if (!CollectionTitle) CollectionTitle = BindByName<platform::TextLabel>(root, "CollectionTitle", false);
}

void LevelsView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(LevelsPanel, map);
    platform::Remap(LevelsSwitch, map);
    platform::Remap(LevelsSwitcherModule, map);
    platform::Remap(BackButton, map);
    platform::Remap(ThemeButtonEnable, map);
    platform::Remap(ThemeButtonDisable, map);
    platform::Remap(OpenLevelView, map);
    platform::Remap(PlaceHolderExample, map);
    platform::Remap(CollectionTitle, map);
}

}  // namespace game
