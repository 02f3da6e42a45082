#pragma once
// Put by the loader on the root object of every loaded layout: the layout's name (for error
// messages) and its templates, sub-trees kept inside the layout that are not part of its
// object tree. Templates are detached trees: never created, never notified, not found by
// world queries; a copy of the layout (Instantiate) gets copies of them, so a screen may
// change its own templates (sizes, say) without touching the cached layout or other screens.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Widget.h"

namespace platform {

class LayoutRoot : public ComponentT<LayoutRoot, Widget> {
public:
    LayoutRoot() : ComponentT(WidgetKind::LayoutRoot) {}
    LayoutRoot(const LayoutRoot& other);
    LayoutRoot& operator=(const LayoutRoot&) = delete;

    std::string layoutName;  // "Huds/Gallery"

    // The template of that name, or null.
    GameObject* Template(std::string_view name) const;
    void AddTemplate(std::string name, std::unique_ptr<GameObject> tree);
    const std::map<std::string, std::unique_ptr<GameObject>, std::less<>>& Templates() const {
        return _templates;
    }

private:
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _templates;
};

// The layout name of the layout that contains this object (nearest LayoutRoot above or on
// it), or "" when there is none.
std::string LayoutNameOf(const GameObject& o);

}  // namespace platform
