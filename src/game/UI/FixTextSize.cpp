#include "game/UI/FixTextSize.h"

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void FixTextSize::OnCreated() {
    platform::GameObject* parent = gameObject()->parent();
    platform::GameObject* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return;
    const platform::RectTransform& g = grandparent->rect;
    const float width = g.AnchorMin.x == g.AnchorMax.x ? g.SizeDelta.x : g.LocalRect.w;
    const float m = _sizeMultiplier * width / ReferenceWidth;
    platform::Vec2& size = gameObject()->rect.SizeDelta;
    size = {size.x * m, size.y * m};
    if (auto* label = gameObject()->GetComponent<platform::TextLabel>()) label->fontSize *= m;
}

void FixTextSize::Register() { platform::ComponentRegistry::Register<FixTextSize>("FixTextSize"); }

}  // namespace game
