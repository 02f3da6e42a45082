#pragma once
// Which object the pointer meets at a point, as clicks and the automation driver see it.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Engine;
class Button;
class ScrollView;
class DragSurface;

struct HitResult {
    GameObject* object = nullptr;   // the top-most raycast target under the point, or null
    Button* button = nullptr;       // its button (it or the nearest ancestor with one), if that
                                    // button can click now (enabled, interactable, visible)
    Button* inertButton = nullptr;  // the button found that cannot click now, if any
    ScrollView* scrollView = nullptr;  // the nearest enabled scroll view above the object
    DragSurface* dragSurface = nullptr;  // the nearest enabled drag surface above the object
};

// The top-most active, visible raycast target under a canvas point (y down): graphics with
// raycastTarget, buttons and scroll views, in drawing order from the top, inside their masks,
// not below an OpacityGroup that lets the pointer through.
HitResult HitTest(Engine& engine, Vec2 point);

// Effective opacity of an object: the product of the OpacityGroups on it and above it.
float EffectiveAlpha(const GameObject& o);
// Visible: live, active in the hierarchy, not at effective opacity 0, and, if the object has
// graphics, at least one of them shown (enabled, and a label with visible set).
bool IsVisible(const GameObject& o);
// Visible, and its centre inside every mask above it.
bool IsOnScreen(const GameObject& o);

}  // namespace platform
