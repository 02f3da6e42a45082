// A rectangle's corners and size in its parent's terms, read and written through the anchored
// position and size delta that a RectTransform stores.
#include "platform/ui/RectLayout.h"

namespace platform {

Vec2 OffsetMin(const RectTransform& r) {
    return {r.AnchoredPosition.x - r.SizeDelta.x * r.Pivot.x, r.AnchoredPosition.y - r.SizeDelta.y * r.Pivot.y};
}

Vec2 OffsetMax(const RectTransform& r) {
    return {r.AnchoredPosition.x + r.SizeDelta.x * (1 - r.Pivot.x),
            r.AnchoredPosition.y + r.SizeDelta.y * (1 - r.Pivot.y)};
}

void SetOffsetMin(RectTransform& r, Vec2 v) {
    Vec2 d = v - OffsetMin(r);
    r.SizeDelta = r.SizeDelta - d;
    r.AnchoredPosition = {r.AnchoredPosition.x + d.x * (1 - r.Pivot.x), r.AnchoredPosition.y + d.y * (1 - r.Pivot.y)};
}

void SetOffsetMax(RectTransform& r, Vec2 v) {
    Vec2 d = v - OffsetMax(r);
    r.SizeDelta = r.SizeDelta + d;
    r.AnchoredPosition = {r.AnchoredPosition.x + d.x * r.Pivot.x, r.AnchoredPosition.y + d.y * r.Pivot.y};
}

void SetWidth(RectTransform& r, float width, float parentWidth) {
    r.SizeDelta.x = width - (r.AnchorMax.x - r.AnchorMin.x) * parentWidth;
}

void SetHeight(RectTransform& r, float height, float parentHeight) {
    r.SizeDelta.y = height - (r.AnchorMax.y - r.AnchorMin.y) * parentHeight;
}

}  // namespace platform
