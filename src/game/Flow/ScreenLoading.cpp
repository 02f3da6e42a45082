#include "game/Flow/ScreenLoading.h"

#include "game/Side/Ads/AdsService.h"
#include "game/Side/Effects/FXController.h"
#include "game/Side/Backgrounds/BackgroundsPanelController.h"
#include "game/Side/Settings/SettingsController.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/Background/IBackgroundService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Side/Hints/HintsController.h"
#include "game/Side/Hints/HintsPanelController.h"
#include "game/Flow/Components.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

platform::GameObject* ScreenSlot::Root() const {
    return !_life.expired() && _root && !_root->IsDestroyed() ? _root : nullptr;
}

void ScreenSlot::DestroyUnless(const platform::GameObject* keep) {
    platform::GameObject* root = Root();
    if (root && root != keep)
        if (platform::Engine* engine = root->engine()) engine->Destroy(root);
    _root = nullptr;
    _life = {};
}

platform::GameObject* ScreenLoading::Instantiate(platform::Engine& engine, IAssetManagerService* assets,
                                                 const std::string& path, bool active) {
    RegisterComponents();
    std::shared_ptr<platform::GameObject> layout = assets ? assets->Load<platform::GameObject>(path) : nullptr;
    if (!layout) {
        platform::Log("screen " + path + " could not be loaded");
        return nullptr;
    }
    platform::GameObject* root = engine.Instantiate(*layout);
    if (!active) root->SetActive(false);
    return root;
}

void ScreenLoading::Discard(platform::GameObject* root, const std::string& path) {
    platform::Log("screen " + path + " has no root view");
    if (platform::Engine* engine = root->engine()) engine->Destroy(root);
}

FXController* ScreenLoading::CreateHintsControllers(platform::Engine& engine, HintsPanelView* hintsPanelView,
                                                    HintsView* hintsView, FXView* fxView,
                                                    SoundController* soundController,
                                                    IUserProgressService* userProgressService,
                                                    ICoroutineRunner* coroutineRunner) {
    engine.OwnForScene(std::make_unique<HintsPanelController>(hintsPanelView, userProgressService));
    auto* fx = engine.OwnForScene(std::make_unique<FXController>(fxView));
    engine.OwnForScene(
        std::make_unique<HintsController>(hintsView, userProgressService, fx, coroutineRunner, soundController));
    return fx;
}

void ScreenLoading::CreateSettingsController(platform::Engine& engine, SettingsView* settingsView) {
    engine.OwnForScene(std::make_unique<SettingsController>(settingsView, nullptr));
}

void ScreenLoading::CreateBackgroundsController(platform::Engine& engine, BackgroundsPanelView* view,
                                                IUserProgressService* userProgressService) {
    IBackgroundService* backgrounds = nullptr;
    try {
        backgrounds = ServiceLocator::GetService<IBackgroundService>();
    } catch (const ServiceNotRegistered&) {
        platform::Log("screen: no background service");
    }
    engine.OwnForScene(std::make_unique<BackgroundsPanelController>(view, backgrounds, userProgressService));
}

void ScreenLoading::RequestInterstitial() {
    if (AdsService* ads = AdsService::Instance()) ads->ShowInterAd();
}

}  // namespace game
