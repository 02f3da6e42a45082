#pragma once
// The layout pass: turns the rect fields of every object into LocalRect, WorldRect and
// WorldScale (see RectTransform in core/Object.h).
//
// - Root objects fill the 720 x 1280 canvas, whatever their anchors and size say (their pivot
//   and scale apply).
// - A child's rectangle follows its anchors (fractions of the parent's rectangle), size delta,
//   pivot and anchored position, y up; its scale multiplies its size around its pivot and
//   applies to everything below it.
// - Grid and linear arrangements drive their children's rect fields before the children are
//   laid out; a LayoutElement's preferred size sets its object's size when no arrangement on
//   the parent uses it; scroll views move their content by their offset.
// - Text labels are told when their text or size changed (TextLabel::OnTextLayout).
//
// The per-frame pass (the Layout stage of UiSystem) lays out active objects only. ForceLayout
// brings every size up to date at once, inactive objects included, for code that reads sizes
// right after building something.
//
// Long lists: in the per-frame pass (and LayoutSubtree without inactive objects) a grid that is
// the content of a scroll view whose viewport masks it lays out only the cells within one
// viewport height of the viewport; a cell's place follows from its index among the cells. The
// other cells are marked Culled (RectTransform): their results are left as they were, and
// drawing and hit testing skip them (the mask would hide them anyway). WorldPivot brings a
// culled object's numbers up to date when asked (RefreshCulled). A grid with a cell source
// (GridArrangement.h) has objects for some of its cells only; each says which cell it takes.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Engine;

// Every live object of the world, inactive ones included.
void ForceLayout(Engine& engine);
// The per-frame pass: live and active objects.
void LayoutActive(Engine& engine);
// A detached tree (a template) laid out as if it were a root filling the canvas.
void LayoutTree(GameObject& root, bool includeInactive = true);
// One object and its sub-tree, inside its parent's last computed rectangle (or the canvas for
// a root).
void LayoutSubtree(GameObject& obj, bool includeInactive = true);

// ---- rect field helpers (Unity-style), all in the parent's units, y up ----
Vec2 OffsetMin(const RectTransform& r);  // lower left corner relative to the anchors' corner
Vec2 OffsetMax(const RectTransform& r);  // upper right corner relative to the anchors' corner
void SetOffsetMin(RectTransform& r, Vec2 v);
void SetOffsetMax(RectTransform& r, Vec2 v);
// Changes SizeDelta so the rectangle gets this width / height with its current anchors,
// given the parent's width / height (for stretched anchors).
void SetWidth(RectTransform& r, float width, float parentWidth = 0);
void SetHeight(RectTransform& r, float height, float parentHeight = 0);
// True when the object or one above it is a culled cell.
bool IsCulled(const GameObject& o);
// Lays out a culled cell (the one o is in) where it is now, leaving it culled.
void RefreshCulled(GameObject& o);
// The cells of the object's grid arrangement whose rows reach into the band from top to bottom
// (canvas units, y down), widened by slackRows rows at either end, from the object's last
// layout: [begin, end) in cell order. False (nothing) without a grid or a sensible geometry.
bool GridCellsInBand(GameObject& o, float top, float bottom, int slackRows, int& begin, int& end);
// Size of the object's rectangle from the last layout pass (LocalRect, before scale).
inline Vec2 RectSize(const GameObject& o) { return {o.rect.LocalRect.w, o.rect.LocalRect.h}; }
// The object's pivot point in canvas units, y down (from the last layout pass).
Vec2 WorldPivot(const GameObject& o);

}  // namespace platform
