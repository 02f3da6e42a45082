#include "game/Infrastructure/Services/SceneLoad/SceneLoadService.h"

#include <utility>

#include "game/Infrastructure/ICoroutineRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

SceneLoadService::SceneLoadService(platform::Engine* engine, ICoroutineRunner* coroutineRunner)
    : _engine(engine), _coroutineRunner(coroutineRunner) {}

void SceneLoadService::LoadScene(std::string sceneName, std::function<void()> onLoaded) {
    if (!_coroutineRunner) {
        platform::Log("scene load without a routine runner: " + sceneName);
        return;
    }
    _coroutineRunner->StartCoroutine(Load(_engine, std::move(sceneName), std::move(onLoaded)));
}

// Parameters are taken by value: the coroutine frame keeps its own copies.
platform::Routine SceneLoadService::Load(platform::Engine* engine, std::string sceneName,
                                        std::function<void()> onLoaded) {
    if (!engine) {
        platform::Log("scene load without an engine: " + sceneName);
        co_return;
    }
    auto operation = engine->LoadSceneAsync(sceneName);
    while (!operation->isDone) co_await platform::WaitForFrame{};
    if (onLoaded) onLoaded();
}

}  // namespace game
