#pragma once
#include "platform/core/Object.h"

namespace game {

// The entry object of the start-up scene. On creation it sets the 60 fps target and creates
// the GameBootstrapper from its template, unless a bootstrapper already lives (a second
// entry object then does nothing more).
class GameLoader : public platform::ComponentT<GameLoader> {
public:
    // Template of the bootstrapper object (it should carry a GameBootstrapper). Not owned.
    const platform::GameObject* Bootstrapper = nullptr;

    void OnCreated() override;
};

}  // namespace game
