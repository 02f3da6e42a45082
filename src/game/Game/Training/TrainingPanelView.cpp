#include "game/Game/Training/TrainingPanelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/DrawLayer.h"

namespace game {

void TrainingPanelView::OnCreated() {
    platform::BindFields(*this);
}

void TrainingPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void TrainingPanelView::Register() { platform::ComponentRegistry::Register<TrainingPanelView>("TrainingPanelView"); }

}  // namespace game
