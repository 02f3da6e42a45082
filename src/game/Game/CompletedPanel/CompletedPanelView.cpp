#include "game/Game/CompletedPanel/CompletedPanelView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"

namespace game {

void CompletedPanelView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!Reset) Reset = BindByName<platform::Button>(root, "Reset");
    if (!NextCrossword) NextCrossword = BindByName<platform::Button>(root, "NextCrossword");
}

void CompletedPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Reset, map);
    platform::Remap(NextCrossword, map);
}

}  // namespace game
