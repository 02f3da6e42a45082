#include "game/Side/Ads/GameBanner.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {
void MoveUp(platform::GameObject* o, float delta, bool lowerEdgeOnly) {
    if (!o) return;
    platform::Vec2 min = platform::OffsetMin(o->rect);
    min.y += delta;
    platform::SetOffsetMin(o->rect, min);
    if (lowerEdgeOnly) return;
    platform::Vec2 max = platform::OffsetMax(o->rect);
    max.y += delta;
    platform::SetOffsetMax(o->rect, max);
}
}  // namespace

void GameBanner::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void GameBanner::OnCreated() {
    platform::GameObject& self = *gameObject();
    if (auto* engine = self.engine()) platform::ForceLayout(*engine);
    const float oldHeight = platform::RectSize(self).y;
    const float parentHeight = self.parent() ? platform::RectSize(*self.parent()).y : 1280.0f;
    const float newHeight = parentHeight * HeightShare;
    std::ostringstream line;
    line << oldHeight << ' ' << newHeight;
    platform::Log(line.str());
    platform::SetHeight(self.rect, newHeight, parentHeight);
    const float delta = newHeight - oldHeight;
    MoveUp(_keyboard, delta, false);
    MoveUp(_leftArrow, delta, false);
    MoveUp(_rightArrow, delta, false);
    MoveUp(_task, delta, false);
    MoveUp(_gameField, delta, true);
}

void GameBanner::Register() { platform::ComponentRegistry::Register<GameBanner>("GameBanner"); }

}  // namespace game
