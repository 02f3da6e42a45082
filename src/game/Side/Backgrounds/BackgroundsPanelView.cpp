#include "game/Side/Backgrounds/BackgroundsPanelView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutRoot.h"

namespace game {

namespace {
// The tile template: a template "BackgroundPanel" of any layout the view sits in (the
// fragment's own or the screen's that included it), else an inactive child of that name kept
// outside the container.
const platform::GameObject* FindTileTemplate(const platform::GameObject& view, const platform::GameObject* container) {
    for (const platform::GameObject* o = &view; o; o = o->parent())
        if (auto* lr = o->GetComponent<platform::LayoutRoot>())
            if (auto* t = lr->Template("BackgroundPanel")) return t;
    for (auto& c : view.children())
        if (c->name() == "BackgroundPanel" && c.get() != container) return c.get();
    return nullptr;
}
}  // namespace

void BackgroundsPanelView::OnCreated() {
    platform::BindFields(*this);
    if (!BackgroundPanelTemplate) {
        BackgroundPanelTemplate = FindTileTemplate(*gameObject(), BackgroundsContainer);
        if (!BackgroundPanelTemplate) BindByName<platform::GameObject>(*gameObject(), "BackgroundPanel");  // logs
    }
}

void BackgroundsPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
    // A template kept by a layout root is copied with it; the copy finds its own on creation.
    auto it = map.find(BackgroundPanelTemplate);
    BackgroundPanelTemplate = it != map.end() ? it->second : nullptr;
}

void BackgroundsPanelView::Register() { platform::ComponentRegistry::Register<BackgroundsPanelView>("BackgroundsPanelView"); }

}  // namespace game
