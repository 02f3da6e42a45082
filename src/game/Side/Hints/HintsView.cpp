#include "game/Side/Hints/HintsView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void HintsView::OnCreated() {
    platform::BindFields(*this);
}

void HintsView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void HintsView::Register() { platform::ComponentRegistry::Register<HintsView>("HintsView"); }

}  // namespace game
