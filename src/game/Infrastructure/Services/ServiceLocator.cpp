#include "game/Infrastructure/Services/ServiceLocator.h"

namespace game {

// Both are held by pointer and never destroyed: services must not be torn down during static
// destruction, after the engine and the SDKs they refer to are gone. They stay reachable, so
// leak checkers do not report them.
std::unordered_map<std::type_index, ServiceLocator::Entry>& ServiceLocator::Map() {
    static auto* map = new std::unordered_map<std::type_index, Entry>();
    return *map;
}

std::vector<std::type_index>& ServiceLocator::Order() {
    static auto* order = new std::vector<std::type_index>();
    return *order;
}

ServiceLocator::ServiceLocator() {
    // Take the old services out before releasing them, so a service whose destructor looks
    // something up sees the new, empty map rather than a half-cleared one.
    auto old = std::move(Map());
    Map().clear();
    Order().clear();
    old.clear();
}

}  // namespace game
