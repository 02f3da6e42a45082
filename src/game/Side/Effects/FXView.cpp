#include "game/Side/Effects/FXView.h"

#include "game/UI/ViewBinding.h"
#include "platform/media/ParticleEffect.h"

namespace game {

void FXView::OnCreated() {
    if (!BlastConfetti) BlastConfetti = BindByName<platform::ParticleEffect>(*gameObject(), "BlastConfetti");
}

void FXView::RemapReferences(const platform::CloneMap& map) { platform::Remap(BlastConfetti, map); }

}  // namespace game
