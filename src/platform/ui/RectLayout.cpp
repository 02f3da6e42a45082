#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearArrangement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"

namespace platform {

namespace {

// What a child needs of its parent: the parent's rectangle relative to its pivot (y up), and
// where that pivot is in the canvas (y up) with the scale in force there.
struct Frame {
    Vec2 pivot;
    Vec2 scale{1, 1};
    Rect local;
};

const Frame kCanvasFrame{{0, 0}, {1, 1}, {0, 0, kCanvasWidth, kCanvasHeight}};

struct Widgets {
    GridArrangement* grid = nullptr;
    LinearArrangement* linear = nullptr;
    LayoutElement* element = nullptr;
    ScrollView* scroll = nullptr;
    TextLabel* firstLabel = nullptr;
    bool moreLabels = false;
};

Widgets Scan(const GameObject& o) {
    Widgets w;
    for (auto& c : o.components()) {
        auto* wd = AsWidget(c.get());
        if (!wd) continue;
        switch (wd->kind) {
            case WidgetKind::GridArrangement:
                if (!w.grid && c->enabled) w.grid = static_cast<GridArrangement*>(wd);
                break;
            case WidgetKind::LinearArrangement:
                if (!w.linear && c->enabled) w.linear = static_cast<LinearArrangement*>(wd);
                break;
            case WidgetKind::LayoutElement:
                if (!w.element && c->enabled) w.element = static_cast<LayoutElement*>(wd);
                break;
            case WidgetKind::ScrollView:
                if (!w.scroll && c->enabled) w.scroll = static_cast<ScrollView*>(wd);
                break;
            case WidgetKind::TextLabel:
                if (!w.firstLabel) w.firstLabel = static_cast<TextLabel*>(wd);
                else w.moreLabels = true;
                break;
            default: break;
        }
    }
    return w;
}

LayoutElement* ElementOf(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* wd = AsWidget(c.get()); wd && wd->kind == WidgetKind::LayoutElement && c->enabled)
            return static_cast<LayoutElement*>(wd);
    return nullptr;
}

// Lays out the rectangle of one object inside its parent's frame. fill: a root, which covers
// the canvas whatever its rect fields say. shift: scroll offset of a content (y up).
Frame Place(GameObject& o, const Frame& pf, bool fill, Vec2 shift) {
    RectTransform& r = o.rect;
    r.Culled = false;
    Vec2 amin = fill ? Vec2{0, 0} : r.AnchorMin;
    Vec2 amax = fill ? Vec2{1, 1} : r.AnchorMax;
    Vec2 sd = fill ? Vec2{0, 0} : r.SizeDelta;
    Vec2 ap = fill ? Vec2{0, 0} : r.AnchoredPosition;
    float ax0 = pf.local.x + pf.local.w * amin.x, ax1 = pf.local.x + pf.local.w * amax.x;
    float ay0 = pf.local.y + pf.local.h * amin.y, ay1 = pf.local.y + pf.local.h * amax.y;
    Vec2 size{ax1 - ax0 + sd.x, ay1 - ay0 + sd.y};
    Vec2 lp{ax0 + (ax1 - ax0) * r.Pivot.x + ap.x + shift.x, ay0 + (ay1 - ay0) * r.Pivot.y + ap.y + shift.y};
    r.LocalRect = {-size.x * r.Pivot.x, -size.y * r.Pivot.y, size.x, size.y};
    Frame f;
    f.pivot = {pf.pivot.x + lp.x * pf.scale.x, pf.pivot.y + lp.y * pf.scale.y};
    f.scale = {pf.scale.x * r.Scale.x, pf.scale.y * r.Scale.y};
    f.local = r.LocalRect;
    float x0 = f.pivot.x + r.LocalRect.x * f.scale.x;
    float x1 = f.pivot.x + (r.LocalRect.x + size.x) * f.scale.x;
    float y0 = f.pivot.y + r.LocalRect.y * f.scale.y;
    float y1 = f.pivot.y + (r.LocalRect.y + size.y) * f.scale.y;
    float left = std::min(x0, x1), top = std::max(y0, y1);
    r.WorldRect = {left, kCanvasHeight - top, std::fabs(x1 - x0), std::fabs(y1 - y0)};
    r.WorldScale = f.scale;
    return f;
}

// Frame of an object from its last layout (for laying out a sub-tree on its own).
Frame FrameOf(const GameObject& o) {
    const RectTransform& r = o.rect;
    Frame f;
    f.scale = r.WorldScale;
    f.local = r.LocalRect;
    float yUpBottom = kCanvasHeight - (r.WorldRect.y + r.WorldRect.h);
    float x0 = f.scale.x >= 0 ? r.WorldRect.x : r.WorldRect.x + r.WorldRect.w;
    float y0 = f.scale.y >= 0 ? yUpBottom : yUpBottom + r.WorldRect.h;
    f.pivot = {x0 - r.LocalRect.x * f.scale.x, y0 - r.LocalRect.y * f.scale.y};
    return f;
}

float AnchorSpan(const RectTransform& r, int axis, Vec2 parentSize) {
    return axis == 0 ? (r.AnchorMax.x - r.AnchorMin.x) * parentSize.x : (r.AnchorMax.y - r.AnchorMin.y) * parentSize.y;
}

bool Counts(const GameObject& c) {
    if (c.IsDestroyed() || !c.activeSelf()) return false;  // inactive children take no cell
    if (auto* e = ElementOf(c); e && e->ignoreLayout) return false;
    return true;
}

void SetChildBox(GameObject& c, float left, float top, float w, float h) {
    // left / top: distance of the child's top-left corner from the parent's top-left corner.
    RectTransform& r = c.rect;
    r.AnchorMin = r.AnchorMax = {0, 1};
    r.SizeDelta = {w, h};
    r.AnchoredPosition = {left + w * r.Pivot.x, -(top + h * (1 - r.Pivot.y))};
}

float AlignOffset(ChildAlignment a, int axis, float free) {
    if (free <= 0) return 0;
    int i = static_cast<int>(a);
    int col = i % 3, row = i / 3;  // UpperLeft .. LowerRight
    int k = axis == 0 ? col : row;
    return free * 0.5f * static_cast<float>(k);
}

// The children of a grid that take a cell, from the grid's cache while the children are the
// same; a rebuilt list numbers the cells and ends any culling the grid did.
GridArrangement::CellCache& Cells(GameObject& o, GridArrangement& g) {
    GridArrangement::CellCache& cache = g.cellCache;
    if (cache.owner == &o && cache.version == o.ChildrenVersion()) return cache;
    cache.owner = &o;
    cache.version = o.ChildrenVersion();
    cache.cells.clear();
    cache.others.clear();
    cache.culling = false;
    cache.shownBegin = cache.shownEnd = 0;
    for (auto& c : o.children()) {
        c->rect.CellIndex = -1;
        if (c->IsDestroyed() || !c->activeSelf()) continue;
        if (Counts(*c)) {
            c->rect.CellIndex = static_cast<int>(cache.cells.size());
            cache.cells.push_back(c.get());
        } else {
            cache.others.push_back(c.get());
        }
    }
    return cache;
}

struct GridGeometry {
    int cols = 1;
    float ox = 0, oy = 0;        // first cell's top-left corner from the object's top-left corner
    float stepX = 0, stepY = 0;  // cell pitch
    Vec2 cell;
};

GridGeometry GeometryOf(const GameObject& o, const GridArrangement& g, int n) {
    Vec2 size = RectSize(o);
    GridGeometry q;
    q.cols = g.ColumnsFor(size.x);
    int usedCols = std::min(q.cols, std::max(n, 0));
    int rows = n <= 0 ? 0 : (n + q.cols - 1) / q.cols;
    float usedW = usedCols * g.cellSize.x + std::max(0, usedCols - 1) * g.spacing.x;
    float usedH = rows * g.cellSize.y + std::max(0, rows - 1) * g.spacing.y;
    float innerW = size.x - g.padding.left - g.padding.right;
    float innerH = size.y - g.padding.top - g.padding.bottom;
    q.ox = g.padding.left + AlignOffset(g.childAlignment, 0, innerW - usedW);
    q.oy = g.padding.top + AlignOffset(g.childAlignment, 1, innerH - usedH);
    q.stepX = g.cellSize.x + g.spacing.x;
    q.stepY = g.cellSize.y + g.spacing.y;
    q.cell = g.cellSize;
    return q;
}

void PlaceCell(GameObject& c, const GridGeometry& q, int i) {
    int col = i % q.cols, row = i / q.cols;
    SetChildBox(c, q.ox + col * q.stepX, q.oy + row * q.stepY, q.cell.x, q.cell.y);
}

// Cells the grid places: its source's count, else the children that take one.
int CellCountOf(GameObject& o, GridArrangement& g) {
    if (CellSource* source = g.Source()) return std::max(0, source->CellCount());
    return static_cast<int>(Cells(o, g).cells.size());
}

// The cell a child of a grid with a source takes, or -1.
int SourcedCell(const GameObject& c, int cellCount) {
    if (!Counts(c)) return -1;
    const int i = c.rect.CellIndex;
    return i >= 0 && i < cellCount ? i : -1;
}

void ArrangeGrid(GameObject& o, GridArrangement& g) {
    if (g.Source()) {
        const int n = CellCountOf(o, g);
        GridGeometry q = GeometryOf(o, g, n);
        for (auto& c : o.children())
            if (int i = SourcedCell(*c, n); i >= 0) PlaceCell(*c, q, i);
        return;
    }
    GridArrangement::CellCache& cache = Cells(o, g);
    GridGeometry q = GeometryOf(o, g, static_cast<int>(cache.cells.size()));
    for (std::size_t i = 0; i < cache.cells.size(); ++i) PlaceCell(*cache.cells[i], q, static_cast<int>(i));
}

bool HasEnabledMask(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* w = AsWidget(c.get()); w && w->kind == WidgetKind::Mask && c->enabled) return true;
    return false;
}

// A grid that is a scroll view's content below a masked viewport: the per-frame pass lays out
// only the cells near the viewport, the rest would be clipped away in any case.
bool CanCull(const ScrollView& owner, const GameObject& content) {
    const GameObject* viewport = owner.Viewport();
    if (!viewport || viewport == &content || !HasEnabledMask(*viewport)) return false;
    for (const GameObject* a = content.parent(); a; a = a->parent())
        if (a == viewport) return content.rect.WorldScale.x > 0 && content.rect.WorldScale.y > 0;
    return false;
}

struct LinearPlan {
    std::vector<GameObject*> kids;
    std::vector<float> main, cross;
    float total = 0;  // along the axis, padding included
};

LinearPlan PlanLinear(GameObject& o, const LinearArrangement& l) {
    LinearPlan p;
    const int ax = l.axis == ArrangementAxis::Horizontal ? 0 : 1;
    Vec2 size = RectSize(o);
    float innerMain = ax == 0 ? size.x - l.padding.left - l.padding.right : size.y - l.padding.top - l.padding.bottom;
    float innerCross = ax == 0 ? size.y - l.padding.top - l.padding.bottom : size.x - l.padding.left - l.padding.right;
    std::vector<float> weight;
    float fixed = 0, weights = 0;
    for (auto& c : o.children()) {
        if (!Counts(*c)) continue;
        LayoutElement* e = ElementOf(*c);
        float pref = e ? (ax == 0 ? e->preferredWidth : e->preferredHeight) : -1;
        float flex = e ? (ax == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
        float own = AnchorSpan(c->rect, ax, size) + (ax == 0 ? c->rect.SizeDelta.x : c->rect.SizeDelta.y);
        float w = flex > 0 ? flex : (l.expandChildren && pref < 0 ? 1.0f : 0.0f);
        float base = pref >= 0 ? pref : (w > 0 ? 0.0f : own);
        float minSize = e ? (ax == 0 ? e->minWidth : e->minHeight) : -1;
        base = std::max(base, minSize);
        float prefCross = e ? (ax == 0 ? e->preferredHeight : e->preferredWidth) : -1;
        float ownCross = AnchorSpan(c->rect, 1 - ax, size) + (ax == 0 ? c->rect.SizeDelta.y : c->rect.SizeDelta.x);
        p.kids.push_back(c.get());
        p.main.push_back(base);
        p.cross.push_back(l.fillCross ? innerCross : (prefCross >= 0 ? prefCross : ownCross));
        weight.push_back(w);
        fixed += base;
        weights += w;
    }
    float spacing = p.kids.size() > 1 ? l.spacing * static_cast<float>(p.kids.size() - 1) : 0;
    float free = innerMain - fixed - spacing;
    if (weights > 0 && free > 0)
        for (std::size_t i = 0; i < p.kids.size(); ++i) p.main[i] += free * weight[i] / weights;
    float sum = spacing;
    for (float m : p.main) sum += m;
    p.total = sum + (ax == 0 ? l.padding.left + l.padding.right : l.padding.top + l.padding.bottom);
    return p;
}

void ArrangeLinear(GameObject& o, const LinearArrangement& l, const LinearPlan& p) {
    const int ax = l.axis == ArrangementAxis::Horizontal ? 0 : 1;
    Vec2 size = RectSize(o);
    float innerMain = ax == 0 ? size.x - l.padding.left - l.padding.right : size.y - l.padding.top - l.padding.bottom;
    float innerCross = ax == 0 ? size.y - l.padding.top - l.padding.bottom : size.x - l.padding.left - l.padding.right;
    float used = p.total - (ax == 0 ? l.padding.left + l.padding.right : l.padding.top + l.padding.bottom);
    float pos = (ax == 0 ? l.padding.left : l.padding.top) + AlignOffset(l.childAlignment, ax, innerMain - used);
    for (std::size_t i = 0; i < p.kids.size(); ++i) {
        float crossOff = (ax == 0 ? l.padding.top : l.padding.left) +
                         AlignOffset(l.childAlignment, 1 - ax, innerCross - p.cross[i]);
        if (ax == 0) SetChildBox(*p.kids[i], pos, crossOff, p.main[i], p.cross[i]);
        else SetChildBox(*p.kids[i], crossOff, pos, p.cross[i], p.main[i]);
        pos += p.main[i] + l.spacing;
    }
}

class Pass {
public:
    // The per-frame pass (active objects only) culls far cells of masked scroll lists; a pass
    // over inactive objects too brings everything up to date.
    explicit Pass(bool includeInactive) : _includeInactive(includeInactive), _cull(!includeInactive) {}

    // For a sub-tree laid out on its own: the scroll views above it whose content may be in it.
    void NoteScrollViewsAbove(const GameObject& obj) {
        // Nearest first while walking up; noted outermost first, as a pass from the root would.
        const std::size_t at = _contents.size();
        for (const GameObject* a = obj.parent(); a; a = a->parent())
            for (auto& c : a->components())
                if (auto* w = WidgetOfKind(c.get(), WidgetKind::ScrollView))
                    if (auto* sv = static_cast<ScrollView*>(w); sv->enabled && sv->content) _contents.push_back({sv->content, sv});
        std::reverse(_contents.begin() + static_cast<std::ptrdiff_t>(at), _contents.end());
    }

    void Visit(GameObject& o, const Frame& pf, bool isRoot, bool parentArranges) {
        if (o.IsDestroyed()) return;
        if (!_includeInactive && !o.activeSelf()) return;
        Widgets w = Scan(o);
        RectTransform& r = o.rect;
        Vec2 parentSize{pf.local.w, pf.local.h};

        if (w.element && !parentArranges && !isRoot) {
            if (w.element->preferredWidth >= 0) SetWidth(r, w.element->preferredWidth, parentSize.x);
            if (w.element->preferredHeight >= 0) SetHeight(r, w.element->preferredHeight, parentSize.y);
        }

        ScrollView* owner = ScrollOwning(o);
        Frame f = Place(o, pf, isRoot, {});
        bool replace = false;
        if (w.grid && w.grid->fitHeight && !isRoot) {
            float h = w.grid->HeightFor(CellCountOf(o, *w.grid), r.LocalRect.w);
            if (h != r.LocalRect.h) {
                SetHeight(r, h, parentSize.y);
                replace = true;
            }
        }
        if (w.linear) {
            if (w.linear->fitSize && !isRoot) {
                LinearPlan plan = PlanLinear(o, *w.linear);
                if (w.linear->axis == ArrangementAxis::Horizontal && plan.total != r.LocalRect.w) {
                    SetWidth(r, plan.total, parentSize.x);
                    replace = true;
                } else if (w.linear->axis == ArrangementAxis::Vertical && plan.total != r.LocalRect.h) {
                    SetHeight(r, plan.total, parentSize.y);
                    replace = true;
                }
            }
        }
        if (owner) {
            Vec2 vpSize = RectSize(*owner->Viewport());
            if (replace) f = Place(o, pf, isRoot, {});
            owner->ApplyLayout(RectSize(o), vpSize);
            Vec2 off = owner->Offset();
            f = Place(o, pf, isRoot, {-off.x, off.y});
        } else if (replace) {
            f = Place(o, pf, isRoot, {});
        }

        if (w.firstLabel) {
            if (!w.moreLabels) {
                w.firstLabel->CheckTextLayout();
            } else {
                for (auto* l : o.GetComponents<TextLabel>()) l->CheckTextLayout();
            }
        }
        bool pushed = false;
        if (w.scroll && w.scroll->content) {
            _contents.push_back({w.scroll->content, w.scroll});
            pushed = true;
        }
        if (!(_cull && w.grid && owner && CanCull(*owner, o) && VisitCellsInView(o, *w.grid, *owner, f))) {
            if (w.grid) {
                ArrangeGrid(o, *w.grid);
                w.grid->cellCache.culling = false;  // every cell is laid out below
            } else if (w.linear) {
                ArrangeLinear(o, *w.linear, PlanLinear(o, *w.linear));
            }
            const bool arranges = w.grid || w.linear;
            // Children may be added while text hooks run elsewhere; index instead of iterating.
            for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), f, false, arranges);
        }
        if (pushed) _contents.pop_back();
    }

    // Lays out the cells within a screen's height of the viewport (and the children that take
    // no cell); the others are marked culled and left alone. A cell's place follows from its
    // index, so nothing else is visited. False (nothing done) when the grid has no sensible
    // geometry.
    bool VisitCellsInView(GameObject& o, GridArrangement& g, const ScrollView& owner, const Frame& f) {
        if (g.Source()) return VisitSourcedCellsInView(o, g, owner, f);
        GridArrangement::CellCache& cache = Cells(o, g);
        const int n = static_cast<int>(cache.cells.size());
        GridGeometry q = GeometryOf(o, g, n);
        int begin = 0, end = 0;
        if (!CellsInView(o, q, n, owner, begin, end)) return false;
        if (!cache.culling) {
            // Every cell starts culled; those in view are laid out below.
            for (GameObject* c : cache.cells) c->rect.Culled = true;
            cache.culling = true;
            cache.shownBegin = cache.shownEnd = 0;
        }
        for (int i = cache.shownBegin; i < cache.shownEnd && i < n; ++i)
            if (i < begin || i >= end) cache.cells[static_cast<std::size_t>(i)]->rect.Culled = true;
        std::vector<GameObject*> shown(cache.cells.begin() + begin, cache.cells.begin() + end);
        std::vector<GameObject*> others = cache.others;
        const std::uint64_t version = cache.version;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            PlaceCell(*shown[k], q, begin + static_cast<int>(k));
            Visit(*shown[k], f, false, true);
        }
        for (GameObject* c : others) Visit(*c, f, false, true);
        if (cache.owner == &o && cache.version == version && version == o.ChildrenVersion()) {
            cache.shownBegin = begin;
            cache.shownEnd = end;
        } else {
            cache.culling = false;  // the children changed meanwhile: start over next time
        }
        return true;
    }

    // The same for a grid whose cells come from a source: only some cells have objects, and
    // each says which cell it takes.
    bool VisitSourcedCellsInView(GameObject& o, GridArrangement& g, const ScrollView& owner, const Frame& f) {
        const int n = CellCountOf(o, g);
        GridGeometry q = GeometryOf(o, g, n);
        int begin = 0, end = 0;
        if (!CellsInView(o, q, n, owner, begin, end)) return false;
        // Children may be added while text hooks run elsewhere: the ones there now are visited.
        std::vector<GameObject*> kids;
        kids.reserve(o.ChildCount());
        for (auto& c : o.children()) kids.push_back(c.get());
        for (GameObject* c : kids) {
            if (c->IsDestroyed() || !c->activeSelf()) continue;
            const int i = SourcedCell(*c, n);
            if (i < 0) {
                Visit(*c, f, false, true);
            } else if (i >= begin && i < end) {
                PlaceCell(*c, q, i);
                Visit(*c, f, false, true);
            } else {
                c->rect.Culled = true;
            }
        }
        return true;
    }

private:
    // The cells within a screen's height of the viewport: [begin, end). False when the grid has
    // no sensible geometry.
    static bool CellsInView(const GameObject& o, const GridGeometry& q, int n, const ScrollView& owner, int& begin,
                            int& end) {
        const float scale = o.rect.WorldScale.y;
        const float pitch = q.stepY * scale;
        const Rect& view = owner.Viewport()->rect.WorldRect;
        if (!(pitch > 0) || !std::isfinite(pitch) || !std::isfinite(view.y) || !std::isfinite(view.h) ||
            !std::isfinite(o.rect.WorldRect.y))
            return false;
        const float margin = view.h;
        const float firstCellTop = o.rect.WorldRect.y + q.oy * scale;  // canvas, y down
        double firstRow = std::floor((view.y - margin - firstCellTop) / pitch) - 1;
        double lastRow = std::ceil((view.y + view.h + margin - firstCellTop) / pitch) + 1;
        const double rows = n <= 0 ? 0 : (n + q.cols - 1) / q.cols;
        firstRow = std::clamp(firstRow, 0.0, rows);
        lastRow = std::clamp(lastRow, firstRow, rows);
        begin = static_cast<int>(firstRow) * q.cols;
        end = std::min(n, static_cast<int>(lastRow) * q.cols);
        return true;
    }

    ScrollView* ScrollOwning(const GameObject& o) const {
        for (auto it = _contents.rbegin(); it != _contents.rend(); ++it)
            if (it->first == &o) return it->second;
        return nullptr;
    }

    bool _includeInactive;
    bool _cull;
    std::vector<std::pair<const GameObject*, ScrollView*>> _contents;
};

void LayoutWorld(Engine& engine, bool includeInactive) {
    Pass pass(includeInactive);
    auto& roots = engine.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        GameObject& r = *roots[i];
        if (!r.IsLive()) continue;
        pass.Visit(r, kCanvasFrame, true, false);
    }
}

}  // namespace

void ForceLayout(Engine& engine) { LayoutWorld(engine, true); }

void LayoutActive(Engine& engine) { LayoutWorld(engine, false); }

void LayoutTree(GameObject& root, bool includeInactive) {
    Pass pass(includeInactive);
    pass.Visit(root, kCanvasFrame, true, false);
}

void LayoutSubtree(GameObject& obj, bool includeInactive) {
    Pass pass(includeInactive);
    if (!obj.parent()) {
        pass.Visit(obj, kCanvasFrame, true, false);
        return;
    }
    pass.NoteScrollViewsAbove(obj);
    bool arranges = false;
    for (auto& c : obj.parent()->components())
        if (auto* w = AsWidget(c.get());
            w && c->enabled && (w->kind == WidgetKind::GridArrangement || w->kind == WidgetKind::LinearArrangement))
            arranges = true;
    pass.Visit(obj, FrameOf(*obj.parent()), false, arranges);
}

bool IsCulled(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (a->rect.Culled) return true;
    return false;
}

void RefreshCulled(GameObject& o) {
    GameObject* top = nullptr;
    for (GameObject* a = &o; a; a = a->parent())
        if (a->rect.Culled) top = a;
    if (!top || !top->parent()) return;
    GameObject* content = top->parent();
    GridArrangement* grid = nullptr;
    for (auto& c : content->components())
        if (auto* w = WidgetOfKind(c.get(), WidgetKind::GridArrangement); w && w->enabled) {
            grid = static_cast<GridArrangement*>(w);
            break;
        }
    if (!grid) return;
    const int index = top->rect.CellIndex;
    int n = 0;
    if (grid->Source()) {
        n = CellCountOf(*content, *grid);
        if (SourcedCell(*top, n) < 0) return;
    } else {
        GridArrangement::CellCache& cache = Cells(*content, *grid);
        n = static_cast<int>(cache.cells.size());
        if (index < 0 || index >= n || cache.cells[static_cast<std::size_t>(index)] != top) return;
    }
    PlaceCell(*top, GeometryOf(*content, *grid, n), index);
    Pass pass(false);
    pass.NoteScrollViewsAbove(*top);
    pass.Visit(*top, FrameOf(*content), false, true);
    top->rect.Culled = true;  // still not drawn: only its numbers are current
}

bool GridCellsInBand(GameObject& o, float top, float bottom, int slackRows, int& begin, int& end) {
    begin = end = 0;
    GridArrangement* grid = nullptr;
    for (auto& c : o.components())
        if (auto* w = WidgetOfKind(c.get(), WidgetKind::GridArrangement); w && w->enabled) {
            grid = static_cast<GridArrangement*>(w);
            break;
        }
    if (!grid) return false;
    const int n = CellCountOf(o, *grid);
    GridGeometry q = GeometryOf(o, *grid, n);
    const float scale = o.rect.WorldScale.y;
    const float pitch = q.stepY * scale;
    if (!(pitch > 0) || !std::isfinite(pitch) || !std::isfinite(top) || !std::isfinite(bottom) ||
        !std::isfinite(o.rect.WorldRect.y))
        return false;
    const float firstCellTop = o.rect.WorldRect.y + q.oy * scale;  // canvas, y down
    const double rows = n <= 0 ? 0 : (n + q.cols - 1) / q.cols;
    double firstRow = std::floor((top - firstCellTop) / pitch) - slackRows;
    double lastRow = std::ceil((bottom - firstCellTop) / pitch) + slackRows;
    firstRow = std::clamp(firstRow, 0.0, rows);
    lastRow = std::clamp(lastRow, firstRow, rows);
    begin = static_cast<int>(firstRow) * q.cols;
    end = std::min(n, static_cast<int>(lastRow) * q.cols);
    return true;
}

Vec2 WorldPivot(const GameObject& o) {
    if (IsCulled(o)) RefreshCulled(const_cast<GameObject&>(o));
    Frame f = FrameOf(o);
    return {f.pivot.x, kCanvasHeight - f.pivot.y};
}

}  // namespace platform
