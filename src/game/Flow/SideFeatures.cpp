#include "game/Flow/SideFeatures.h"

#include <nlohmann/json.hpp>

#include "game/Side/Ads/AdsService.h"
#include "game/Side/Backgrounds/BackgroundScreen.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Ads/GameBanner.h"
#include "game/Side/Backgrounds/BackgroundPanelView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Game/Training/TrainingPanelView.h"
#include "game/Game/Training/TrainingView.h"
#include "game/Game/UIController/GameUIView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Rate/RateController.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/UI/PanelCloser.h"
#include "game/UI/PanelOpener.h"
#include "game/UI/PlatformAccess.h"
#include "game/Side/Ads/MenuBanner.h"
#include "game/Flow/MenuComponents.h"
#include "game/Side/Rate/RateButton.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Sound/SoundController.h"
#include "game/Side/Rate/StarButton.h"
#include "game/Side/Rate/TimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void RegisterSideComponents() {
    // The settings panel's sound switch is the menus' SwitcherModule.
    RegisterMenuComponents();
    using R = platform::ComponentRegistry;
    using platform::FieldReader;
    // Views bind their fields by object name when they are created; they take no fields.
    R::Register<HintsPanelView>("HintsPanelView");
    R::Register<HintsView>("HintsView");
    R::Register<FXView>("FXView");
    R::Register<SettingsView>("SettingsView");
    R::Register<GameUIView>("GameUIView");
    R::Register<BackgroundsPanelView>("BackgroundsPanelView");
    R::Register<BackgroundPanelView>("BackgroundPanelView");
    R::Register<TrainingView>("TrainingView");
    R::Register<AdsService>("AdsService");
    R::Register<MenuBanner>("MenuBanner");
    R::Register<RateController>("RateController");
    R::Register<PanelOpener>("PanelOpener", [](PanelOpener& c, FieldReader& r) { r.Read("targets", c.targets); });
    R::Register<PanelCloser>("PanelCloser", [](PanelCloser& c, FieldReader& r) { r.Read("up", c.up); });
    R::Register<RateScreen>("RateScreen", [](RateScreen& c, FieldReader& r) { r.ReadObject("content", c.content); });
    R::Register<BackgroundScreen>("BackgroundScreen",
                                  [](BackgroundScreen& c, FieldReader& r) { r.ReadComponent("Background", c.Background); });
    R::Register<SoundController>("SoundController", [](SoundController& c, FieldReader& r) {
        r.ReadComponent("WordComplete", c.WordComplete);
        r.ReadComponent("LevelComplete", c.LevelComplete);
    });
    R::Register<TrainingPanelView>("TrainingPanelView", [](TrainingPanelView& c, FieldReader& r) {
        r.Read("showedObjects", c.showedObjectNames);
    });
    R::Register<GameBanner>("GameBanner", [](GameBanner& c, FieldReader& r) {
        r.ReadObject("_keyboard", c._keyboard);
        r.ReadObject("_leftArrow", c._leftArrow);
        r.ReadObject("_rightArrow", c._rightArrow);
        r.ReadObject("_task", c._task);
        r.ReadObject("_gameField", c._gameField);
    });
    R::Register<TimeController>("TimeController", [](TimeController& c, FieldReader& r) {
        const nlohmann::ordered_json* points = r.Raw("timePoints");
        if (!points) return;
        if (!points->is_array()) r.Fail("timePoints", "expected an array of whole seconds");
        for (auto& p : *points) {
            if (!p.is_number_integer() || p.get<long long>() < 0) r.Fail("timePoints", "expected whole seconds, got " + p.dump());
            c.timePoints.push_back(static_cast<int>(p.get<long long>()));
        }
    });
    R::Register<StarButton>("StarButton", [](StarButton& c, FieldReader& r) {
        r.ReadSprite("_redStarSprite", c._redStarSprite);
        r.ReadSprite("_whiteStarSprite", c._whiteStarSprite);
        r.Read("Number", c.Number);
        r.Read("IsSelected", c.IsSelected);
        r.ReadComponent("_imageComponent", c._imageComponent);
    });
    R::Register<RateButton>("RateButton", [](RateButton& c, FieldReader& r) {
        r.ReadObject("_starsImage", c._starsImage);
        r.ReadComponent("_descriptionText", c._descriptionText);
        r.ReadComponent("_thanksText", c._thanksText);
        r.ReadComponent("_soundController", c._soundController);
        r.ReadComponent("_confetti", c._confetti);
    });
}

namespace {

platform::GameObject* PlainPrompt(platform::Engine& engine) {
    platform::GameObject* root = engine.CreateObject("RatePrompt");
    platform::GameObject* content = root->CreateChild("content");
    content->SetActive(false);
    auto* screen = root->AddComponent<RateScreen>();
    screen->content = content;
    return root;
}

}  // namespace

platform::GameObject* CreateRunWideSideObjects(platform::Engine& engine) {
    if (RateScreen* existing = RateScreen::Instance()) return existing->gameObject();

    if (!AdsService::Instance()) engine.CreateObject("AdsService")->AddComponent<AdsService>();
    if (!engine.FindObjectOfType<TimeController>(true)) engine.CreateObject("TimeController")->AddComponent<TimeController>();
    if (!RateController::Instance()) engine.CreateObject("RateController")->AddComponent<RateController>();

    platform::GameObject* prompt = nullptr;
    std::shared_ptr<platform::GameObject> layout;
    if (auto* resources = SideResources()) layout = resources->Load<platform::GameObject>("Huds/Parts/RatePrompt");
    if (layout) prompt = engine.Instantiate(*layout);
    if (!prompt || !prompt->GetComponent<RateScreen>()) {
        if (prompt) engine.Destroy(prompt);
        platform::Log("rate: no layout Huds/Parts/RatePrompt with a RateScreen, using a plain prompt");
        prompt = PlainPrompt(engine);
    }
    engine.DontDestroyOnLoad(prompt);
    return prompt;
}

}  // namespace game
