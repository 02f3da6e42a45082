#pragma once
#include <string>

#include "platform/core/Object.h"

namespace game {

// A vertical extent given by two marker objects of a layout. Up and Down are the markers'
// world heights, larger values higher on screen (the canvas itself runs y down), taken from
// the last layout pass.
class VerticalBounds {
public:
    platform::GameObject* upPoint = nullptr;
    platform::GameObject* downPoint = nullptr;

    float Up() const;
    float Down() const;
    // Strict overlap: two extents that only touch do not include each other.
    bool Include(const VerticalBounds& otherBounds) const;
    // "Up: <Up> \nDown: <Down>", the numbers in their shortest decimal form.
    std::string ToString() const;
};

}  // namespace game
