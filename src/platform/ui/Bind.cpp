#include "platform/ui/Bind.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/ui/LayoutRoot.h"

namespace platform {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    for (const char* prefix : {"platform::", "game::"})
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size());
    return name;
}

namespace {
std::string Where(const GameObject& root) {
    std::string layout = LayoutNameOf(root);
    if (!layout.empty()) return "layout " + layout;
    return "object '" + root.Path() + "'";
}
}  // namespace

void ThrowBindError(const GameObject& root, std::string_view path, std::string_view what, const char* mangledType) {
    throw LayoutBindError(Where(root) + ": " + std::string(what) + " '" + std::string(path) + "' (needed as " +
                          DemangledTypeName(mangledType) + ")");
}

GameObject* BindTemplate(const GameObject& root, std::string_view nameAndPath) {
    auto slash = nameAndPath.find('/');
    std::string_view name = nameAndPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameAndPath.substr(slash + 1);
    auto* lr = root.GetComponentInParent<LayoutRoot>();
    GameObject* t = lr ? lr->Template(name) : nullptr;
    if (!t) throw LayoutBindError(Where(root) + ": no template '" + std::string(name) + "'");
    GameObject* o = t->Find(rest);
    if (!o)
        throw LayoutBindError(Where(root) + ": template '" + std::string(name) + "' has no object '" +
                              std::string(rest) + "'");
    return o;
}

}  // namespace platform
