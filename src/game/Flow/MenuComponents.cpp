#include "game/Flow/MenuComponents.h"

#include "game/Intro/IntroScreen.h"
#include "game/Flow/LoadingCurtain.h"
#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/LockedLevelsScreen.h"
#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "game/Menu/MenuScreen.h"
#include "game/Menu/LevelsView.h"
#include "game/UI/SwitcherModule.h"
#include "game/Menu/ThematicView.h"
#include "game/Menu/PlaceHolderExample.h"
#include "game/Menu/ScrollExample.h"
#include "game/Menu/ViewItemExample.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollView.h"

namespace game {

void RegisterMenuComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using platform::ComponentRegistry;
    using platform::FieldReader;
    ComponentRegistry::Register<LoadingCurtain>(
        "LoadingCurtain", [](LoadingCurtain& c, FieldReader& r) { r.ReadComponent("_curtain", c._curtain); });
    ComponentRegistry::Register<IntroScreen>("IntroScreen");
    ComponentRegistry::Register<MainMenuView>("MainMenuView");
    ComponentRegistry::Register<CategoryButton>("CategoryButton");
    ComponentRegistry::Register<LockedLevelsScreen>("LockedLevelsScreen");
    ComponentRegistry::Register<MenuScreen>("MenuScreen");
    ComponentRegistry::Register<LevelsView>("LevelsView");
    ComponentRegistry::Register<ThematicView>("ThematicView");
    ComponentRegistry::Register<OpenLevelView>("OpenLevelView");
    ComponentRegistry::Register<ViewItemExample>("ViewItemExample");
    ComponentRegistry::Register<PlaceHolderExample>("PlaceHolderExample", [](PlaceHolderExample& c, FieldReader& r) {
        r.ReadObject("upPoint", c.VerticalBounds.upPoint);
        r.ReadObject("downPoint", c.VerticalBounds.downPoint);
    });
    ComponentRegistry::Register<ScrollExample>("ScrollExample", [](ScrollExample& c, FieldReader& r) {
        r.ReadComponent("scroll", c.scroll);
        r.Read("threshold", c.threshold);
        r.Read("countRender", c.countRender);
        r.ReadObject("upPoint", c.bounds.upPoint);
        r.ReadObject("downPoint", c.bounds.downPoint);
        r.Read("placeHolderTemplate", c.placeHolderTemplateName);
        r.Read("viewTemplate", c.viewTemplateName);
    });
    ComponentRegistry::Register<SwitcherModule>("SwitcherModule", [](SwitcherModule& c, FieldReader& r) {
        r.ReadComponent("SwitchButton", c.SwitchButton);
        r.ReadObject("Switcher", c.Switcher);
        r.Read("leftLocalPosition", c.leftLocalPosition);
        r.Read("rightLocalPosition", c.rightLocalPosition);
        r.Read("isLeft", c.isLeft);
        r.Read("SwitchSpeed", c.SwitchSpeed);
    });
}

}  // namespace game
