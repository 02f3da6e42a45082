#include "platform/ui/Widget.h"

#include <cstdint>
#include <typeinfo>

namespace platform {

Widget* AsWidget(Component* c) {
    if (!c) return nullptr;
    // Where the Widget part lies in an object of each dynamic type, found once by dynamic_cast:
    // an open-addressed table keyed by the type's identity (a program has far fewer types).
    struct Slot {
        const std::type_info* type = nullptr;
        bool widget = false;
        std::ptrdiff_t offset = 0;
    };
    constexpr std::size_t kSlots = 512, kProbes = 8;
    thread_local Slot slots[kSlots];
    const std::type_info* type = &typeid(*c);
    std::size_t h = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 40);
    for (std::size_t i = 0; i < kProbes; ++i) {
        Slot& s = slots[(h + i) % kSlots];
        if (s.type == type) return s.widget ? reinterpret_cast<Widget*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
        if (!s.type) {
            Widget* w = dynamic_cast<Widget*>(c);
            s.type = type;
            s.widget = w != nullptr;
            s.offset = w ? reinterpret_cast<char*>(w) - reinterpret_cast<char*>(c) : 0;
            return w;
        }
    }
    return dynamic_cast<Widget*>(c);  // a crowded neighbourhood: asked each time
}

}  // namespace platform
