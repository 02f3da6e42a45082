#include "game/ScreenRect/ScreenRectComponents.h"

#include "game/Flow/GameScreenComponents.h"
#include "game/Flow/MenuComponents.h"
#include "game/ScreenRect/ScreenRectExample.h"
#include "game/Menu/ViewItemExample.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Shape.h"

namespace game {

void RegisterScreenRectComponents() {
    RegisterGameScreenComponents();
    RegisterMenuComponents();
    static bool done = false;
    if (done) return;
    done = true;
    using platform::FieldReader;
    platform::ComponentRegistry::Register<ScreenRectExample>(
        "ScreenRectExample", [](ScreenRectExample& c, FieldReader& r) {
            r.ReadObject("TargetRect", c.TargetRect);
            r.ReadComponent("view", c.view);
            r.ReadObject("Container", c.Container);
            if (r.Has("Matte")) r.ReadComponent("Matte", c.Matte);
            r.Read("ListName", c.ListName);
        });
}

}  // namespace game
