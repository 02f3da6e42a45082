#pragma once
// Binding of a view's fields to the objects of its layout by object name: the first object of
// that name below the view's own object (depth first). A required field that the layout lacks
// leaves the field null and writes one log line naming the view's object and the name; the
// controllers treat a null field as "no such control", so a faulty layout costs a control,
// never the game.
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace game {

inline platform::GameObject* FindByName(const platform::GameObject& root, std::string_view name) {
    if (root.name() == name) return const_cast<platform::GameObject*>(&root);
    return root.FindDeep(name);
}

template <class T>
T* BindByName(const platform::GameObject& root, std::string_view name, bool required = true) {
    platform::GameObject* o = FindByName(root, name);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, platform::GameObject>) found = o;
    else if (o) found = o->GetComponent<T>();
    if (!found && required)
        platform::Log("view " + root.Path() + ": no " + (o ? "component on '" : "object '") + std::string(name) + "'");
    return found;
}

}  // namespace game
