#include "game/Side/Hints/HintsPanelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void HintsPanelView::OnCreated() {
    // Menu and Hints belong to the screen layout and may be absent; the counter may not.
    platform::BindFields(*this);
}

void HintsPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void HintsPanelView::Register() { platform::ComponentRegistry::Register<HintsPanelView>("HintsPanelView"); }

}  // namespace game
