#include "game/Side/Effects/FXView.h"

#include "platform/media/ParticleEffect.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"

template class platform::FieldComponentT<game::FXView>;

namespace game {

void FXView::Register() { platform::ComponentRegistry::Register<FXView>("FXView"); }

}  // namespace game
