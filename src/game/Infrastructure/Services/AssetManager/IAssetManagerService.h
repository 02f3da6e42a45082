#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/Infrastructure/Services/IService.h"
#include "platform/io/Resources.h"

namespace game {

// Packaged resources by path and type. The typed operations are templates over the one
// virtual hook, so an implementation only supplies the resource loader.
class IAssetManagerService : public IService {
public:
    // The packaged resource of type T at path, or null if there is none (the
    // loader writes a log line naming the path).
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        platform::Resources* resources = GetResources();
        if (!resources) return nullptr;
        return resources->Load<T>(path);
    }

    // Every resource of type T under the folder path, ordered by resource name (byte-wise),
    // each with its name. Empty when there are none.
    template <class T>
    std::vector<platform::LoadedResource<T>> LoadAll(std::string_view path) {
        platform::Resources* resources = GetResources();
        if (!resources) return {};
        return resources->LoadAll<T>(path);
    }

    // Drops cached resources that nothing else holds.
    void UnloadUnusedAssets() {
        if (platform::Resources* resources = GetResources()) resources->ReleaseUnused();
    }

    // The loader behind the service; null when none is wired.
    virtual platform::Resources* GetResources() const = 0;
};

}  // namespace game
