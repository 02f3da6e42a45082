#include "game/Game/BoardField/FixCellNumberPosition.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

namespace {

// The width an object is given (its size along x), not a measured one.
float SetWidth(const platform::GameObject& o) {
    const platform::RectTransform& r = o.rect;
    return r.AnchorMin.x == r.AnchorMax.x ? r.SizeDelta.x : r.LocalRect.w;
}

}  // namespace

void FixCellNumberPosition::OnCreated() {
    platform::GameObject* parent = gameObject()->parent();
    platform::GameObject* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return;
    const float k = SetWidth(*grandparent) / ReferenceWidth * Factor;
    gameObject()->rect.AnchoredPosition = {k, -k};
}

void FixCellNumberPosition::Register() { platform::ComponentRegistry::Register<FixCellNumberPosition>("FixCellNumberPosition"); }

}  // namespace game
