#pragma once
#include "platform/core/Object.h"

namespace game {

// Puts a cell's number label in from the corner in proportion to the cell's size: at
// creation its anchored position becomes (k, -k) with k = (grandparent's width) / 35 * 1.2.
class FixCellNumberPosition : public platform::ComponentT<FixCellNumberPosition> {
public:
    static constexpr float ReferenceWidth = 35.0f;
    static constexpr float Factor = 1.2f;

    static void Register();

    void OnCreated() override;
};

}  // namespace game
