#pragma once
#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace platform {
class ParticleEffect;
}

namespace game {

// A screen's effects (layout fragment "Huds/Parts/FX"): BlastConfetti, the burst played when
// something is won. Binds the child named "BlastConfetti" when created.
class FXView : public platform::FieldComponentT<FXView> {
public:
    platform::ParticleEffect* BlastConfetti = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("BlastConfetti", &FXView::BlastConfetti));
    }
    static void Register();
};

}  // namespace game

// Compiled in FXView.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::FXView>;
