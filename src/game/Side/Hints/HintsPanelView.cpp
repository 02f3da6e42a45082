#include "game/Side/Hints/HintsPanelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"
#include "platform/ui/TextLabel.h"

template class platform::FieldComponentT<game::HintsPanelView>;

namespace game {

void HintsPanelView::Register() { platform::ComponentRegistry::Register<HintsPanelView>("HintsPanelView"); }

}  // namespace game
