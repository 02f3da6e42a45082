#include "platform/ui/LayoutRoot.h"

namespace platform {

LayoutRoot::LayoutRoot(const LayoutRoot& other) : ComponentT(other), layoutName(other.layoutName) {
    for (auto& [name, tree] : other._templates) {
        CloneMap map;
        auto copy = tree->CloneTree(map);
        for (auto& [orig, cp] : map) {
            (void)orig;
            for (auto& c : cp->components()) c->RemapReferences(map);
        }
        _templates.emplace(name, std::move(copy));
    }
}

GameObject* LayoutRoot::Template(std::string_view name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : it->second.get();
}

void LayoutRoot::AddTemplate(std::string name, std::unique_ptr<GameObject> tree) {
    _templates[std::move(name)] = std::move(tree);
}

std::string LayoutNameOf(const GameObject& o) {
    if (auto* r = o.GetComponentInParent<LayoutRoot>()) return r->layoutName;
    return {};
}

}  // namespace platform
