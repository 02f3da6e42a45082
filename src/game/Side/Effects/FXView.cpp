#include "game/Side/Effects/FXView.h"

#include "platform/media/ParticleEffect.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void FXView::OnCreated() {
    platform::BindFields(*this);
}

void FXView::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void FXView::Register() { platform::ComponentRegistry::Register<FXView>("FXView"); }

}  // namespace game
