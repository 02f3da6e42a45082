#include "game/Intro/IntroScreen.h"

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/OpacityGroup.h"

namespace game {

void IntroScreen::OnCreated() {
    platform::BindFields(*this);
}

void IntroScreen::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void IntroScreen::Register() { platform::ComponentRegistry::Register<IntroScreen>("IntroScreen"); }

}  // namespace game
