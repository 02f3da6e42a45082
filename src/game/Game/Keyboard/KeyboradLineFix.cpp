#include "game/Game/Keyboard/KeyboradLineFix.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutElement.h"

namespace game {

void KeyboradLineFix::OnCreated() {
    if (!_layoutElement) _layoutElement = gameObject()->GetComponent<platform::LayoutElement>();
    platform::Engine* engine = gameObject()->engine();
    if (!_layoutElement || !engine || _defaultRatio <= 0) return;
    const platform::Vec2Int screen = engine->Input().screenSize;
    if (screen.x <= 0 || screen.y <= 0) return;
    const float ratio = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    float width = _layoutElement->preferredWidth * (ratio / _defaultRatio);
    // The canvas keeps its width in any window (it is letterboxed), so a row wider than its
    // parent would only run off it.
    const platform::GameObject* parent = gameObject()->parent();
    float limit = parent && parent->rect.LocalRect.w > 0 ? parent->rect.LocalRect.w : platform::kCanvasWidth;
    width = std::min(width, limit);
    _layoutElement->preferredWidth = width;
}

void KeyboradLineFix::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void KeyboradLineFix::Register() { platform::ComponentRegistry::Register<KeyboradLineFix>("KeyboradLineFix"); }

}  // namespace game
