#include "game/Intro/IntroScreen.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/OpacityGroup.h"

namespace game {

void IntroScreen::OnCreated() {
    if (!Logo) Logo = BindByName<platform::OpacityGroup>(*gameObject(), "Logo");
}

void IntroScreen::RemapReferences(const platform::CloneMap& map) { platform::Remap(Logo, map); }

}  // namespace game
