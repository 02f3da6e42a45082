#include "game/UI/PanelCloser.h"

#include "platform/ui/Button.h"

namespace game {

void PanelCloser::OnCreated() {
    if (auto* button = gameObject()->GetComponent<platform::Button>())
        button->onClick.Add([this] {
            if (platform::GameObject* target = Target()) target->SetActive(false);
        });
}

platform::GameObject* PanelCloser::Target() const {
    platform::GameObject* o = gameObject();
    for (int i = 0; i < up && o; ++i) o = o->parent();
    return o;
}

}  // namespace game
