#include "game/Side/Hints/HintsPanelView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

void HintsPanelView::OnCreated() {
    // Menu and Hints belong to the screen layout and may be absent; the counter may not.
    const platform::GameObject& root = *gameObject();
    if (!Menu) Menu = BindByName<platform::Button>(root, "Menu", false);
    if (!Hints) Hints = BindByName<platform::Button>(root, "Hints", false);
    if (!HintCounter) HintCounter = BindByName<platform::TextLabel>(root, "HintCounter");
}

void HintsPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Menu, map);
    platform::Remap(Hints, map);
    platform::Remap(HintCounter, map);
}

}  // namespace game
