#pragma once
// Input of the current frame. The platform layer (SDL events or the automation driver) writes
// it before the frame runs; the Engine clears the per-frame parts after the frame.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class Key { Escape, Backspace, Return, Tab, Left, Right, Up, Down, Delete, Home, End, Other };

struct Touch {
    int id = 0;
    Vec2 position;  // canvas units, y down
};

struct KeyEvent {
    Key key = Key::Other;
    bool shift = false;
    bool ctrl = false;
    // Latin letter or digit for keys that carry one ('a'..'z', '0'..'9'), else 0; lets the
    // game map an English layout onto its own letters.
    char latin = 0;
};

struct InputState {
    // Fingers down now (the mouse counts as one while its button is held).
    std::vector<Touch> touches;
    // Pointer press and release positions of this frame (canvas units); at most one each.
    bool pointerPressed = false;
    bool pointerReleased = false;
    Vec2 pointerPressPosition;
    Vec2 pointerReleasePosition;
    Vec2 pointerPosition;   // last known position
    bool pointerDown = false;
    bool pointerHovering = false;  // a mouse is over the window (desktop): buttons show hover
    float wheel = 0;        // wheel steps this frame, positive = away from the user (scroll up)
    std::vector<KeyEvent> keysDown;
    std::vector<KeyEvent> keysUp;
    std::string text;       // UTF-8 text typed this frame
    Vec2Int screenSize{450, 800};  // window size in pixels

    bool KeyUp(Key k) const {
        for (auto& e : keysUp)
            if (e.key == k) return true;
        return false;
    }
    bool KeyDown(Key k) const {
        for (auto& e : keysDown)
            if (e.key == k) return true;
        return false;
    }
    int TouchCount() const { return static_cast<int>(touches.size()); }

    void ClearFrame() {
        pointerPressed = pointerReleased = false;
        wheel = 0;
        keysDown.clear();
        keysUp.clear();
        text.clear();
    }
};

}  // namespace platform
