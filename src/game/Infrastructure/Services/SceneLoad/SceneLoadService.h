#pragma once
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "platform/core/Routine.h"

namespace game {

class ICoroutineRunner;

// Loads scenes through the engine's asynchronous loader and polls for completion once a
// frame on the app's routine runner (whose routines survive the load they wait for).
class SceneLoadService : public ISceneLoadService {
public:
    explicit SceneLoadService(ICoroutineRunner* coroutineRunner);
    void LoadScene(std::string sceneName, std::function<void()> onLoaded = {}) override;

private:
    static platform::Routine Load(std::string sceneName, std::function<void()> onLoaded);

    ICoroutineRunner* _coroutineRunner;
};

}  // namespace game
