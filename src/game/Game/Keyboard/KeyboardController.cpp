#include "game/Game/Keyboard/KeyboardController.h"

#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

KeyboardController::KeyboardController(KeyboardView* view) : _view(view) {
    SubscribeKeys();
    if (_view && _view->ClearButton) _view->ClearButton->onClick.Add([this] { OnClearDown(); });
}

void KeyboardController::SubscribeKeys() {
    if (!_view) return;
    for (KeyView* key : _view->Keys) {
        if (!key) continue;
        platform::Button* button = key->KeyButton();
        if (!button) continue;
        // The label is read at the click, so a layout may relabel its keys.
        button->onClick.Add([this, key] {
            if (key->Letter) OnKeyDown(key->Letter->text);
        });
    }
}

}  // namespace game
