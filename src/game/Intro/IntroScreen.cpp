#include "game/Intro/IntroScreen.h"

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldComponentDefinitions.h"
#include "platform/ui/OpacityGroup.h"

template class platform::FieldComponentT<game::IntroScreen>;

namespace game {

void IntroScreen::Register() { platform::ComponentRegistry::Register<IntroScreen>("IntroScreen"); }

}  // namespace game
