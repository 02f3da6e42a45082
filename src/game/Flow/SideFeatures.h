#pragma once
// Start-up wiring of the side features (hints, backgrounds, training, settings and sound,
// adverts, the rating prompt). The program calls these once, in this order, before the first
// scene loads:
//
//   game::RegisterSideComponents();                    // layout component types
//   ...
//   game::CreateRunWideSideObjects(engine);            // AdsService, TimeController,
//                                                      // RateController, RateScreen
namespace platform {
class Engine;
class Resources;
class GameObject;
}  // namespace platform

namespace game {

// Registers every view and component of the side features with the layout component registry
// (HintsPanelView, HintsView, FXView, SoundController, SettingsView, GameUIView,
// BackgroundsPanelView, BackgroundPanelView, TrainingView, TrainingPanelView, AdsService,
// GameBanner, MenuBanner, TimeController, RateController, RateScreen, StarButton,
// RateButton, BackgroundScreen, and the layout wiring PanelOpener and PanelCloser). Call it
// before the first layout that names them is loaded ("Huds/BackgroundScreen" at start-up).
// Safe to call again.
void RegisterSideComponents();

// Creates the run-wide objects in the order they depend on each other, each persistent:
// "AdsService", "TimeController", "RateController" and the rating prompt from the layout
// "Huds/Parts/RatePrompt" (a plain prompt is built in code if the layout cannot be loaded).
// Returns the prompt's root. Does nothing and returns the existing prompt when called again.
platform::GameObject* CreateRunWideSideObjects(platform::Engine& engine);

}  // namespace game
