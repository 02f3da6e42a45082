#include "game/Game/Training/TrainingPanelView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawLayer.h"

namespace game {

void TrainingPanelView::OnCreated() {
    if (!SkipButton) SkipButton = BindByName<platform::Button>(*gameObject(), "SkipButton", false);
    if (!NextButton) NextButton = BindByName<platform::Button>(*gameObject(), "NextButton", false);
}

void TrainingPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(SkipButton, map);
    platform::Remap(NextButton, map);
    for (auto*& layer : showedObjects) platform::Remap(layer, map);
}

}  // namespace game
