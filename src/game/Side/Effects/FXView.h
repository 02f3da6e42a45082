#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {
class ParticleEffect;
}

namespace game {

// A screen's effects (layout fragment "Huds/Parts/FX"): BlastConfetti, the burst played when
// something is won. Binds the child named "BlastConfetti" when created.
class FXView : public platform::ComponentT<FXView> {
public:
    platform::ParticleEffect* BlastConfetti = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("BlastConfetti", &FXView::BlastConfetti));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game
