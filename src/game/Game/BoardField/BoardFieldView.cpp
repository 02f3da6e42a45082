#include "game/Game/BoardField/BoardFieldView.h"

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutRoot.h"

namespace game {

namespace {

// The layout template of that name for the layout that o belongs to, or null.
platform::GameObject* LayoutTemplate(const platform::GameObject& o, std::string_view name) {
    for (const platform::GameObject* p = &o; p; p = p->parent())
        if (auto* root = p->GetComponent<platform::LayoutRoot>())
            if (auto* t = root->Template(name)) return t;
    return nullptr;
}

}  // namespace

void BoardFieldView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    platform::BindFields(*this);
    if (!CellTemplate) CellTemplate = LayoutTemplate(root, "CellTemplate");
    // A layout may also keep the template as an inactive child of the board view.
}

void BoardFieldView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void BoardFieldView::Register() { platform::ComponentRegistry::Register<BoardFieldView>("BoardFieldView"); }

}  // namespace game
