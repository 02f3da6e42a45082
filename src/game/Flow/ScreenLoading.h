#pragma once
// Shared steps of the screen-loading states: creating a screen from its packaged layout, and
// the top-bar controllers that every menu screen carries (hint counter and hints screen,
// effects, settings, background chooser), each owned by the scene.
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace game {

class IAssetManagerService;
class IUserProgressService;
class ICoroutineRunner;
class HintsPanelView;
class HintsView;
class SettingsView;
class BackgroundsPanelView;
class FXView;
class FXController;
class SoundController;

// The screen a loading state built last. A screen built again in the same scene (no scene load
// in between, so the earlier one is still there) replaces it.
class ScreenSlot {
public:
    template <class T>
    void Keep(T* view) {
        platform::GameObject* o = view ? view->gameObject() : nullptr;
        while (o && o->parent()) o = o->parent();
        _root = o;
        _life = view ? view->Watch() : std::weak_ptr<void>();
    }
    // The kept screen's root, or null once it is gone.
    platform::GameObject* Root() const;
    // Destroys the kept screen, if it still exists and is not keep, and forgets it.
    void DestroyUnless(const platform::GameObject* keep = nullptr);

private:
    platform::GameObject* _root = nullptr;
    std::weak_ptr<void> _life;
};

class ScreenLoading {
public:
    ScreenLoading() = delete;

    // Creates the layout at path and returns its root view T (null, with a log line, when the
    // layout or the view is missing; a created tree without the view is destroyed again).
    template <class T>
    static T* CreateScreen(platform::Engine& engine, IAssetManagerService* assets, const std::string& path,
                           bool active) {
        platform::GameObject* root = Instantiate(engine, assets, path, active);
        if (!root) return nullptr;
        T* view = root->GetComponentInChildren<T>(true);
        if (!view) Discard(root, path);
        return view;
    }

    // The hint counter, the effects player and the hints screen, in that order; returns the
    // effects player (the hints screen celebrates with it).
    static FXController* CreateHintsControllers(platform::Engine& engine, HintsPanelView* hintsPanelView,
                                                HintsView* hintsView, FXView* fxView,
                                                SoundController* soundController,
                                                IUserProgressService* userProgressService,
                                                ICoroutineRunner* coroutineRunner);
    // The settings panel of a menu screen (no game screen, cells, play state or level).
    static void CreateSettingsController(platform::Engine& engine, SettingsView* settingsView);
    // The background chooser, with the background service of the locator.
    static void CreateBackgroundsController(platform::Engine& engine, BackgroundsPanelView* view,
                                            IUserProgressService* userProgressService);

    // Asks the run's ads service for an interstitial (shown only when one is due).
    static void RequestInterstitial();

private:
    static platform::GameObject* Instantiate(platform::Engine& engine, IAssetManagerService* assets,
                                             const std::string& path, bool active);
    static void Discard(platform::GameObject* root, const std::string& path);
};

}  // namespace game
