#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace platform {
class OpacityGroup;
}

namespace game {

// Root view of the intro layout ("Huds/IntroHud"): Logo, the group whose opacity fades the
// logo in (the layout delivers it transparent). Binds the object named "Logo" when created.
class IntroScreen : public platform::FieldComponentT<IntroScreen> {
public:
    platform::OpacityGroup* Logo = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Logo", &IntroScreen::Logo));
    }
    static void Register();
};

}  // namespace game

// Compiled in IntroScreen.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::IntroScreen>;
