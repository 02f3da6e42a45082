#pragma once
// An Event member for components. A copied component (Instantiate) starts with no handlers:
// handlers are added at run time by whoever holds that very component, and a copy must not
// share them with its template or with its siblings.
#include "platform/core/Event.h"

namespace platform {

template <class... Args>
class WidgetEvent : public Event<Args...> {
public:
    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) : Event<Args...>() {}
    WidgetEvent& operator=(const WidgetEvent&) { return *this; }
};

}  // namespace platform
