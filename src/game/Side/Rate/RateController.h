#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

class TimeController;

// Decides when the rating prompt is due (at a time point at or past currRequriedInterval:
// 1500 s, then 3600 s) and shows it on the next scene load other than "Intro". One per run,
// persistent; the TimeController must exist when it is created.
class RateController : public platform::ComponentT<RateController> {
public:
    const std::string isRatedPrefName = "isRated";
    const std::string reqIntervalPrefName = "currRateInterval";
    const std::string isRateScreenReadyPrefName = "isRateScreenReady";

    std::int32_t currRequriedInterval = 1500;
    bool isTrackingTime = true;
    bool isRateScreenReady = false;

    static void Register();

    RateController() = default;
    RateController(const RateController& other);
    RateController& operator=(const RateController&) = delete;
    ~RateController() override;

    static RateController* Instance();

    void HandleTimePoint(int secInApp);
    // Scene-loaded handler; only the name is used.
    void ShowRateScreen(const std::string& scene, int mode = 0);
    void DisableTracking();

    void OnCreated() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void OnDestroyed() override;
    void OnQuit() override;

private:
    void Enable();
    void Disable();

    TimeController* _timeController = nullptr;
    bool _enabled = false;
    platform::EventToken _timeToken = 0;
    platform::EventToken _sceneToken = 0;
};

}  // namespace game
