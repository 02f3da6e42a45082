#pragma once
// Loader state shared with the field readers while one layout file is read (internal to the
// toolkit; component readers only see FieldReader).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

struct LayoutSources;

class LayoutLoadContext {
public:
    std::string source;      // file name for messages
    std::string objectPath;  // path of the object being read, for messages
    GameObject* scopeRoot = nullptr;  // what reference paths are relative to
    const LayoutSources* sources = nullptr;  // the layout's sprites and fragments (never null)

    struct Pending {
        GameObject* owner = nullptr;
        GameObject* scopeRoot = nullptr;
        std::string where;  // "Gallery/Panel: ScrollView.content"
        std::string path;
        std::function<bool(GameObject*)> assign;
    };
    std::vector<Pending> pending;

    [[noreturn]] void Fail(const std::string& where, const std::string& message) const;
};

}  // namespace platform
