#include "game/UI/PanelOpener.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

namespace {
platform::GameObject* FindLive(platform::GameObject& root, const std::string& name) {
    if (root.IsDestroyed()) return nullptr;
    if (root.name() == name) return &root;
    for (auto& c : root.children())
        if (auto* found = FindLive(*c, name)) return found;
    return nullptr;
}
}  // namespace

void PanelOpener::OnCreated() {
    if (auto* button = gameObject()->GetComponent<platform::Button>()) button->onClick.Add([this] { Open(); });
}

platform::GameObject* PanelOpener::FindTarget() const {
    platform::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    for (const auto& name : targets)
        if (auto* found = FindLive(*root, name)) return found;
    if (auto* engine = gameObject()->engine())
        for (const auto& name : targets)
            for (auto& r : engine->Roots())
                if (r.get() != root)
                    if (auto* found = FindLive(*r, name)) return found;
    return nullptr;
}

void PanelOpener::Open() const {
    if (platform::GameObject* target = FindTarget()) target->SetActive(true);
}

void PanelOpener::Register() { platform::ComponentRegistry::Register<PanelOpener>("PanelOpener"); }

}  // namespace game
