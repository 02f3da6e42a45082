#pragma once
// Binding view fields to the objects of a created layout, by path relative to a root.
//
//   view.Board = platform::Bind<GameObject>(root, "BoardFieldView/Board");
//   view.Letter = platform::Bind<TextLabel>(root, "CellTemplate/Letter");
//   view.CellTemplate = platform::BindTemplate(root, "CellTemplate");
//
// A missing object (or an object without the component) throws LayoutBindError naming the
// layout and the path: "layout Huds/GameHud: no object 'BoardFieldView/TestBoard' (needed as
// GameObject)".
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/ui/LayoutError.h"

namespace platform {

[[noreturn]] void ThrowBindError(const GameObject& root, std::string_view path, std::string_view what,
                                 const char* mangledType);
std::string DemangledTypeName(const char* mangled);

template <class T>
T* Bind(const GameObject& root, std::string_view path) {
    GameObject* o = root.Find(path);
    if (!o) ThrowBindError(root, path, "no object", typeid(T).name());
    if constexpr (std::is_same_v<T, GameObject>) {
        return o;
    } else {
        T* c = o->GetComponent<T>();
        if (!c) ThrowBindError(root, path, "no component on object", typeid(T).name());
        return c;
    }
}

// Like Bind, but null when missing (for optional view fields).
template <class T>
T* TryBind(const GameObject& root, std::string_view path) {
    GameObject* o = root.Find(path);
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return o;
    else return o->GetComponent<T>();
}

// A template of the layout that root belongs to (see LayoutRoot), by name; a path inside the
// template may follow: "CellTemplate" or "ListItem/Title".
GameObject* BindTemplate(const GameObject& root, std::string_view nameAndPath);

}  // namespace platform
