#pragma once
// A component that can take over a one-finger (or mouse) drag that starts on it or on anything
// below it, the way a scroll view does: once the pointer has moved more than the UiSystem's
// drag threshold, the press clicks nothing and the moves go to the surface. It may also take
// the mouse wheel over it. A surface that does not want the drag now (WantsDrag false) leaves
// the press with its button.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {

class DragSurface : public Component {
public:
    // Whether a press that starts now may become a drag of this surface.
    virtual bool WantsDrag() const { return true; }
    // Canvas points, y down: where the press started, where the pointer is now.
    virtual void BeginDrag(Vec2 pressPoint) {}
    virtual void Drag(Vec2 pointer) {}
    virtual void EndDrag() {}
    // Wheel steps over the surface at a canvas point; false leaves them to a scroll view.
    virtual bool Wheel(float steps, Vec2 pointer) { return false; }

    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    LifeToken _life;
};

}  // namespace platform
