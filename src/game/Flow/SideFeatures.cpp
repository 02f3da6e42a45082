#include "game/Flow/SideFeatures.h"

#include "game/Side/Ads/AdsService.h"
#include "game/Side/Rate/RateController.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Rate/TimeController.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace game {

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
    if (auto* resources = engine.Services().Assets) layout = resources->Load<platform::GameObject>("Huds/Parts/RatePrompt");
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
