#pragma once
// Start-up wiring of the side features (hints, backgrounds, training, settings and sound,
// adverts, the rating prompt). The program calls this once, after the component types are
// registered (game::RegisterComponents) and before the first scene loads:
//
//   game::CreateRunWideSideObjects(engine);            // AdsService, TimeController,
//                                                      // RateController, RateScreen
namespace platform {
class Engine;
class Resources;
class GameObject;
}  // namespace platform

namespace game {


// Creates the run-wide objects in the order they depend on each other, each persistent:
// "AdsService", "TimeController", "RateController" and the rating prompt from the layout
// "Huds/Parts/RatePrompt" (a plain prompt is built in code if the layout cannot be loaded).
// Returns the prompt's root. Does nothing and returns the existing prompt when called again.
platform::GameObject* CreateRunWideSideObjects(platform::Engine& engine);

}  // namespace game
