#pragma once
#include <string>

#include "platform/core/Event.h"

namespace game {

class KeyboardView;

// Turns the clicks of the on-screen keys into two events. A raise reads the subscriber list
// once; subscribing or unsubscribing inside a handler is safe.
class KeyboardController {
public:
    // Binds every key and the erase button.
    explicit KeyboardController(KeyboardView* view);

    void SubscribeKeys();

    // The typed letter: the key's label text at the moment of the click.
    platform::Event<const std::string&> OnKeyDown;
    platform::Event<> OnClearDown;

private:
    KeyboardView* _view;
};

}  // namespace game
