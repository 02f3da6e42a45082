#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(GameObject& o, DrawNode state, std::vector<DrawNode>& out) {
    // A culled cell lies far outside its list's mask: nothing of it would show.
    if (o.IsDestroyed() || !o.activeSelf() || o.rect.Culled) return;
    const Mask* mask = nullptr;
    const GridArrangement* grid = nullptr;
    for (auto& c : o.components()) {
        auto* w = AsWidget(c.get());
        if (!w || !c->enabled) continue;
        switch (w->kind) {
            case WidgetKind::DrawLayer: state.layer = static_cast<DrawLayer*>(w)->order; break;
            case WidgetKind::OpacityGroup: {
                auto* g = static_cast<OpacityGroup*>(w);
                if (g->ignoreParentGroups) {
                    state.alpha = 1;
                    state.raycastBlocked = false;
                    state.interactable = true;
                    state.blocksWhenTransparent = false;
                }
                state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                if (!g->blocksRaycasts) state.raycastBlocked = true;
                if (!g->interactable) state.interactable = false;
                if (g->blocksWhenTransparent) state.blocksWhenTransparent = true;
                break;
            }
            case WidgetKind::Mask: mask = static_cast<Mask*>(w); break;
            case WidgetKind::GridArrangement:
                if (!grid) grid = static_cast<GridArrangement*>(w);
                break;
            default: break;
        }
    }
    state.object = &o;
    out.push_back(state);
    if (mask) {
        state.clip = state.clipped ? Intersect(state.clip, o.rect.WorldRect) : o.rect.WorldRect;
        state.clipped = true;
    }
    ++state.depth;
    // A list whose far cells the layout pass culled: only the cells it laid out can draw.
    if (grid) {
        const GridArrangement::CellCache& cells = grid->cellCache;
        if (cells.culling && cells.owner == &o && cells.version == o.ChildrenVersion() && cells.others.empty()) {
            for (int i = cells.shownBegin; i < cells.shownEnd && i < static_cast<int>(cells.cells.size()); ++i)
                Collect(*cells.cells[static_cast<std::size_t>(i)], state, out);
            return;
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), state, out);
}

void SortByLayer(std::vector<DrawNode>& out, std::size_t from) {
    bool layered = false;
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i].layer != 0) {
            layered = true;
            break;
        }
    if (layered)
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                         [](const DrawNode& a, const DrawNode& b) { return a.layer < b.layer; });
}

}  // namespace

void CollectDrawOrder(Engine& engine, std::vector<DrawNode>& out) {
    std::size_t from = out.size();
    auto& roots = engine.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i]->IsLive()) Collect(*roots[i], DrawNode{}, out);
    SortByLayer(out, from);
}

void CollectDrawOrder(GameObject& root, std::vector<DrawNode>& out) {
    std::size_t from = out.size();
    Collect(root, DrawNode{}, out);
    SortByLayer(out, from);
}

}  // namespace platform
