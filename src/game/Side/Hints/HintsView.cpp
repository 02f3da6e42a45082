#include "game/Side/Hints/HintsView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"
#include "platform/ui/TextLabel.h"

template class platform::FieldComponentT<game::HintsView>;

namespace game {

void HintsView::Register() { platform::ComponentRegistry::Register<HintsView>("HintsView"); }

}  // namespace game
