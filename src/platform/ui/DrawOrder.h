#pragma once
// The live, active objects in drawing order, with what the groups and masks above them mean
// for each: the renderer draws the graphics of the nodes front to back of this list, and hit
// testing walks it from the end. Built fresh on each call from the current tree.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Engine;

struct DrawNode {
    GameObject* object = nullptr;
    int layer = 0;            // effective DrawLayer order
    float alpha = 1;          // product of the OpacityGroups above (and on) the object
    bool clipped = false;     // a Mask above applies
    Rect clip{};              // intersection of the masks above, canvas units
    bool raycastBlocked = false;  // an OpacityGroup with blocksRaycasts = false applies
    bool interactable = true;     // no OpacityGroup with interactable = false applies
    bool blocksWhenTransparent = false;  // at alpha 0, still stops the pointer
    int depth = 0;            // depth in the tree (roots are 0)
};

// Appends the nodes of every live root in drawing order (layer, then tree pre-order).
void CollectDrawOrder(Engine& engine, std::vector<DrawNode>& out);
// The same for one tree (a root or a detached template).
void CollectDrawOrder(GameObject& root, std::vector<DrawNode>& out);

}  // namespace platform
