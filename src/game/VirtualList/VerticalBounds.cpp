#include "game/VirtualList/VerticalBounds.h"

#include <charconv>

#include "platform/ui/RectLayout.h"

namespace game {

namespace {

float Height(const platform::GameObject* marker) {
    return marker ? -platform::WorldPivot(*marker).y : 0.0f;
}

std::string Shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

float VerticalBounds::Up() const { return Height(upPoint); }
float VerticalBounds::Down() const { return Height(downPoint); }

bool VerticalBounds::Include(const VerticalBounds& otherBounds) const {
    return Up() > otherBounds.Down() && Down() < otherBounds.Up();
}

std::string VerticalBounds::ToString() const { return "Up: " + Shortest(Up()) + " \nDown: " + Shortest(Down()); }

}  // namespace game
