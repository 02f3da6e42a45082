#include "platform/ui/Widget.h"

#include <cstdint>
#include <typeinfo>

namespace platform {

Widget* AsWidget(Component* c) {
    if (!c) return nullptr;
    // Where the Widget part lies in an object of each dynamic type, found once by dynamic_cast:
    // a small table indexed by the type's identity.
    struct Slot {
        const std::type_info* type = nullptr;
        bool widget = false;
        std::ptrdiff_t offset = 0;
    };
    thread_local Slot slots[64];
    const std::type_info* type = &typeid(*c);
    Slot& s = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 64];
    if (s.type != type) {
        Widget* w = dynamic_cast<Widget*>(c);
        s.type = type;
        s.widget = w != nullptr;
        s.offset = w ? reinterpret_cast<char*>(w) - reinterpret_cast<char*>(c) : 0;
    }
    return s.widget ? reinterpret_cast<Widget*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
}

}  // namespace platform
