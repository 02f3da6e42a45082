#include "game/Side/Hints/HintsView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

void HintsView::OnCreated() {
    if (!AddHints) AddHints = BindByName<platform::Button>(*gameObject(), "AddHints");
    if (!HintsField) HintsField = BindByName<platform::TextLabel>(*gameObject(), "HintsField");
}

void HintsView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(AddHints, map);
    platform::Remap(HintsField, map);
}

}  // namespace game
