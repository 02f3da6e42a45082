#pragma once
#include <cstdint>

#include "game/Data/StaticData/ModelFields.h"

namespace game {

// Integer grid position as stored in the level files. X is the column; Y is the row
// coordinate, and the board draws a larger Y higher on the screen.
class CustomVector2 {
public:
    std::int32_t X = 0;
    std::int32_t Y = 0;

    CustomVector2() = default;
    CustomVector2(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    // The stored fields, in stored order (see ModelFields.h).
    static constexpr auto ModelFields() {
        using namespace model;
        return std::make_tuple(Declare<Kind::Int32>("X", &CustomVector2::X), Declare<Kind::Int32>("Y", &CustomVector2::Y));
    }

    friend bool operator==(const CustomVector2&, const CustomVector2&) = default;
};

}  // namespace game
