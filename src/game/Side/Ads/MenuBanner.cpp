#include "game/Side/Ads/MenuBanner.h"

#include "platform/core/Engine.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {
// The parent's height as the layout pass last computed it (brought up to date first).
float ParentHeight(platform::GameObject& self) {
    if (auto* engine = self.engine()) platform::ForceLayout(*engine);
    return self.parent() ? platform::RectSize(*self.parent()).y : 1280.0f;
}
}  // namespace

void MenuBanner::OnCreated() {
    platform::GameObject& self = *gameObject();
    const float parentHeight = ParentHeight(self);
    platform::SetHeight(self.rect, parentHeight * HeightShare, parentHeight);
}

void MenuBanner::Register() { platform::ComponentRegistry::Register<MenuBanner>("MenuBanner"); }

}  // namespace game
