#include "game/Flow/GameLoader.h"

#include "game/Flow/GameBootstrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

void GameLoader::OnCreated() {
    platform::Engine* engine = gameObject()->engine();
    engine->SetTargetFrameRate(60);
    if (engine->FindObjectOfType<GameBootstrapper>(true)) return;
    if (!Bootstrapper) {
        platform::Log("game loader without a bootstrapper template");
        return;
    }
    platform::GameObject* created = engine->Instantiate(*Bootstrapper);
    if (!created->GetComponentInChildren<GameBootstrapper>(true))
        platform::Log("bootstrapper template without a GameBootstrapper");
}

}  // namespace game
