#include "game/Side/Rate/RateController.h"

#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Rate/TimeController.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

namespace {
RateController*& Live() {
    static RateController* live = nullptr;
    return live;
}
}  // namespace

RateController::RateController(const RateController& other)
    : platform::ComponentT<RateController>(other),
      currRequriedInterval(other.currRequriedInterval),
      isTrackingTime(other.isTrackingTime),
      isRateScreenReady(other.isRateScreenReady) {}

RateController::~RateController() {
    // Nothing else is touched: at the end of a run the time controller and the engine may be
    // gone already.
    if (Live() == this) Live() = nullptr;
}

RateController* RateController::Instance() { return Live(); }

void RateController::OnCreated() {
    Live() = this;
    if (auto* prefs = platformServices().Prefs) {
        currRequriedInterval = prefs->GetInt(reqIntervalPrefName, 1500);
        isTrackingTime = prefs->GetInt(isRatedPrefName, 0) == 0;
        isRateScreenReady = prefs->GetInt(isRateScreenReadyPrefName, 0) == 1;
    }
    platform::Engine* engine = gameObject()->engine();
    if (engine) _timeController = engine->FindObjectOfType<TimeController>();
    if (!_timeController) platform::Log("RateController: no TimeController, the prompt is never scheduled");
    if (engine) engine->DontDestroyOnLoad(gameObject());
    if (gameObject()->activeInHierarchy() && enabled) Enable();
}

void RateController::OnActiveChanged(bool activeInHierarchy) {
    if (activeInHierarchy && enabled) Enable();
    else Disable();
}

void RateController::OnDestroyed() {
    Disable();
    if (Live() == this) Live() = nullptr;
}

void RateController::Enable() {
    if (_enabled) return;
    _enabled = true;
    if (_timeController) _timeToken = _timeController->OnTimePointReached.Add([this](int s) { HandleTimePoint(s); });
    if (auto* engine = gameObject()->engine())
        _sceneToken = engine->SceneLoaded.Add([this](const std::string& scene) { ShowRateScreen(scene); });
}

void RateController::Disable() {
    if (!_enabled) return;
    _enabled = false;
    if (_timeController) _timeController->OnTimePointReached.Remove(_timeToken);
    if (auto* engine = gameObject()->engine()) engine->SceneLoaded.Remove(_sceneToken);
}

void RateController::HandleTimePoint(int secInApp) {
    if (!isTrackingTime) return;
    if (secInApp < currRequriedInterval) return;
    isRateScreenReady = true;
    if (currRequriedInterval == 3600) DisableTracking();
    else if (currRequriedInterval == 1500) currRequriedInterval = 3600;
}

void RateController::ShowRateScreen(const std::string& scene, int mode) {
    if (!isRateScreenReady || scene == "Intro") return;
    RateScreen* prompt = RateScreen::Instance();
    if (!prompt) return;  // stays due until there is a prompt to show
    prompt->Show();
    isRateScreenReady = false;
}

void RateController::DisableTracking() {
    isTrackingTime = false;
    if (auto* prefs = platformServices().Prefs) prefs->SetInt(isRatedPrefName, 1);
}

void RateController::OnQuit() {
    auto* prefs = platformServices().Prefs;
    if (!prefs) return;
    prefs->SetInt(reqIntervalPrefName, currRequriedInterval);
    prefs->SetInt(isRateScreenReadyPrefName, isRateScreenReady ? 1 : 0);
}

void RateController::Register() { platform::ComponentRegistry::Register<RateController>("RateController"); }

}  // namespace game
