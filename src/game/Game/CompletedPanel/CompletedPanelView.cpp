#include "game/Game/CompletedPanel/CompletedPanelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void CompletedPanelView::OnCreated() {
    platform::BindFields(*this);
}

void CompletedPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void CompletedPanelView::Register() { platform::ComponentRegistry::Register<CompletedPanelView>("CompletedPanelView"); }

}  // namespace game
