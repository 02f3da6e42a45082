#include "game/UI/PanelCloser.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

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

void PanelCloser::Register() { platform::ComponentRegistry::Register<PanelCloser>("PanelCloser"); }

}  // namespace game
