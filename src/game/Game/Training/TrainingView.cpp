#include "game/Game/Training/TrainingView.h"

#include "game/Game/Training/TrainingPanelView.h"
#include "game/UI/ViewBinding.h"
#include "platform/core/Log.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/DrawLayer.h"

namespace game {

namespace {

bool IsInside(const platform::GameObject* o, const platform::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// First object of that name in the tree below root, outside the overlay itself.
platform::GameObject* FindOutside(platform::GameObject& root, const std::string& name, const platform::GameObject* overlay) {
    if (root.name() == name && !IsInside(&root, overlay)) return &root;
    for (auto& c : root.children()) {
        if (c.get() == overlay) continue;
        if (auto* found = FindOutside(*c, name, overlay)) return found;
    }
    return nullptr;
}

// The object's own layer, or a new one with the order it already draws at (the nearest
// layer above it), so adding it changes nothing until the training moves it.
platform::DrawLayer* LayerOf(platform::GameObject& o) {
    if (auto* layer = o.GetComponent<platform::DrawLayer>()) return layer;
    int inherited = 0;
    for (auto* p = o.parent(); p; p = p->parent())
        if (auto* l = p->GetComponent<platform::DrawLayer>()) {
            inherited = l->order;
            break;
        }
    auto* layer = o.AddComponent<platform::DrawLayer>();
    layer->order = inherited;
    return layer;
}

}  // namespace

void TrainingView::OnCreated() {
    platform::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    Bind(*root);
}

void TrainingView::Bind(platform::GameObject& searchRoot) {
    const platform::GameObject& self = *gameObject();
    if (Screens.empty()) {
        if (auto* list = BindByName<platform::GameObject>(self, "Screens"))
            for (auto& child : list->children())
                if (auto* panel = child->GetComponent<TrainingPanelView>()) Screens.push_back(panel);
    }
    if (!hintsScreen) {
        if (auto* o = BindByName<platform::GameObject>(self, "HintsTraining", false))
            hintsScreen = o->GetComponent<TrainingPanelView>();
        if (!hintsScreen && !Screens.empty()) hintsScreen = Screens.back();
    }
    platform::BindFields(*this);

    for (auto* panel : Screens) {
        if (!panel->showedObjects.empty()) continue;
        for (const auto& name : panel->showedObjectNames) {
            platform::GameObject* target = FindOutside(searchRoot, name, gameObject());
            if (!target) {
                platform::Log("training: no object '" + name + "' to bring forward on " + panel->gameObject()->name());
                continue;
            }
            panel->showedObjects.push_back(LayerOf(*target));
        }
    }
}

void TrainingView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void TrainingView::Register() { platform::ComponentRegistry::Register<TrainingView>("TrainingView"); }

}  // namespace game
