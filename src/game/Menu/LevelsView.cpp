#include "game/Menu/LevelsView.h"

#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/Menu/ScrollExample.h"
#include "game/UI/SwitcherModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void LevelsView::OnCreated() {
    platform::BindFields(*this);
}

void LevelsView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void LevelsView::Register() { platform::ComponentRegistry::Register<LevelsView>("LevelsView"); }

}  // namespace game
