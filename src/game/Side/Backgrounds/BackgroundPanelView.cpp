#include "game/Side/Backgrounds/BackgroundPanelView.h"

#include "game/Data/StaticData/BackgroundData.h"
#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void BackgroundPanelView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!LockedButton) LockedButton = BindByName<platform::Button>(root, "LockedButton");
    if (!SelectButton) SelectButton = BindByName<platform::Button>(root, "SelectButton");
    if (!Preview) Preview = BindByName<platform::Image>(root, "Preview");
    if (!SelectImage) SelectImage = BindByName<platform::GameObject>(root, "SelectImage");
}

void BackgroundPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(LockedButton, map);
    platform::Remap(SelectButton, map);
    platform::Remap(Preview, map);
    platform::Remap(SelectImage, map);
}

}  // namespace game
