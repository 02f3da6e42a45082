#pragma once
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "platform/core/Routine.h"

namespace platform {
class Engine;
}

namespace game {

class ICoroutineRunner;

// Loads scenes through the asynchronous loader of the engine it is given and polls for
// completion once a frame on the app's routine runner (whose routines survive the load they
// wait for).
class SceneLoadService : public ISceneLoadService {
public:
    SceneLoadService(platform::Engine* engine, ICoroutineRunner* coroutineRunner);
    void LoadScene(std::string sceneName, std::function<void()> onLoaded = {}) override;

private:
    static platform::Routine Load(platform::Engine* engine, std::string sceneName, std::function<void()> onLoaded);

    platform::Engine* _engine;
    ICoroutineRunner* _coroutineRunner;
};

}  // namespace game
