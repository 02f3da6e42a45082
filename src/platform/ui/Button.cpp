#include "platform/ui/Button.h"

#include "platform/core/Engine.h"

namespace platform {

void Button::Click() {
    // As one engine event, so an action that destroys this button (or its screen) does not
    // pull the action list away while it runs.
    Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    if (e) e->Dispatch([&] { onClick.Invoke(); });
    else onClick.Invoke();
}

}  // namespace platform
