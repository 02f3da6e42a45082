#pragma once
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"

namespace game {

// Loads through the platform's resource loader (not owned; it must outlive the service).
class AssetManagerService : public IAssetManagerService {
public:
    explicit AssetManagerService(platform::Resources* resources) : _resources(resources) {}
    platform::Resources* GetResources() const override { return _resources; }

private:
    platform::Resources* _resources;
};

}  // namespace game
