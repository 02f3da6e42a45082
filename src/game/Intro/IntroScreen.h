#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {
class OpacityGroup;
}

namespace game {

// Root view of the intro layout ("Huds/IntroHud"): Logo, the group whose opacity fades the
// logo in (the layout delivers it transparent). Binds the object named "Logo" when created.
class IntroScreen : public platform::ComponentT<IntroScreen> {
public:
    platform::OpacityGroup* Logo = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Logo", &IntroScreen::Logo));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game
