#include "platform/ui/HitTest.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"

namespace platform {

namespace {

bool IsRaycastTarget(const GameObject& o) {
    for (auto& c : o.components()) {
        auto* w = AsWidget(c.get());
        if (!w || !c->enabled) continue;
        switch (w->kind) {
            case WidgetKind::Button:
            case WidgetKind::ScrollView: return true;
            case WidgetKind::Image:
            case WidgetKind::Shape:
                if (static_cast<Graphic*>(w)->raycastTarget) return true;
                break;
            case WidgetKind::TextLabel: {
                auto* l = static_cast<TextLabel*>(w);
                if (l->raycastTarget && l->visible) return true;
                break;
            }
            default: break;
        }
    }
    return false;
}

Button* EnabledButton(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* w = AsWidget(c.get()); w && w->kind == WidgetKind::Button && c->enabled)
            return static_cast<Button*>(w);
    return nullptr;
}

ScrollView* EnabledScroll(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* w = AsWidget(c.get()); w && w->kind == WidgetKind::ScrollView && c->enabled)
            return static_cast<ScrollView*>(w);
    return nullptr;
}

}  // namespace

HitResult HitTest(Engine& engine, Vec2 p) {
    HitResult hit;
    std::vector<DrawNode> nodes;
    nodes.reserve(256);
    CollectDrawOrder(engine, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const DrawNode& n = *it;
        if (n.raycastBlocked) continue;
        if (n.alpha <= 0 && !n.blocksWhenTransparent) continue;
        GameObject& o = *n.object;
        if (!o.rect.WorldRect.Contains(p)) continue;
        if (n.clipped && !n.clip.Contains(p)) continue;
        if (!IsRaycastTarget(o)) continue;
        hit.object = &o;
        for (GameObject* a = &o; a; a = a->parent()) {
            if (Button* b = EnabledButton(*a)) {
                if (b->interactable && n.interactable && n.alpha > 0) hit.button = b;
                else hit.inertButton = b;
                break;
            }
        }
        for (GameObject* a = &o; a; a = a->parent())
            if (ScrollView* s = EnabledScroll(*a)) {
                hit.scrollView = s;
                break;
            }
        for (GameObject* a = &o; a; a = a->parent()) {
            DragSurface* found = nullptr;
            for (auto& c : a->components())
                if (auto* d = dynamic_cast<DragSurface*>(c.get()); d && c->enabled) found = d;
            if (found) {
                hit.dragSurface = found;
                break;
            }
        }
        break;
    }
    return hit;
}

float EffectiveAlpha(const GameObject& o) {
    float alpha = 1;
    for (const GameObject* a = &o; a; a = a->parent()) {
        bool stop = false;
        for (auto& c : a->components())
            if (auto* w = AsWidget(c.get()); w && w->kind == WidgetKind::OpacityGroup && c->enabled) {
                auto* g = static_cast<OpacityGroup*>(w);
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                if (g->ignoreParentGroups) stop = true;
            }
        if (stop) break;
    }
    return alpha;
}

bool IsVisible(const GameObject& o) {
    if (!o.IsLive() || !o.activeInHierarchy()) return false;
    if (EffectiveAlpha(o) <= 0) return false;
    bool hasGraphic = false, shown = false;
    for (auto& c : o.components()) {
        auto* w = AsWidget(c.get());
        if (!w) continue;
        if (w->kind == WidgetKind::Image || w->kind == WidgetKind::Shape) {
            hasGraphic = true;
            if (c->enabled) shown = true;
        } else if (w->kind == WidgetKind::TextLabel) {
            hasGraphic = true;
            if (c->enabled && static_cast<TextLabel*>(w)->visible) shown = true;
        }
    }
    return !hasGraphic || shown;
}

bool IsOnScreen(const GameObject& o) {
    if (!IsVisible(o) || IsCulled(o)) return false;
    Vec2 c = o.rect.WorldRect.Center();
    for (const GameObject* a = o.parent(); a; a = a->parent())
        if (auto* m = a->GetComponent<Mask>(); m && m->enabled && !a->rect.WorldRect.Contains(c)) return false;
    return true;
}

}  // namespace platform
