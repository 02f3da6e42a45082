#pragma once
#include <functional>
#include <string>

#include "game/Infrastructure/Services/IService.h"

namespace game {

class ISceneLoadService : public IService {
public:
    // Starts loading sceneName (replacing every object not marked persistent) and returns at
    // once; onLoaded, when given, runs on the frame the load completes. The scene is loaded
    // even when it is already the active one.
    virtual void LoadScene(std::string sceneName, std::function<void()> onLoaded = {}) = 0;
};

}  // namespace game
