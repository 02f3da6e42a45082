#pragma once

namespace game {

// Marker for anything the board can show as a cell. Carries no operations; the virtual
// destructor only makes it a polymorphic base.
class ICell {
public:
    virtual ~ICell() = default;
};

}  // namespace game
