#pragma once
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace game {

class HintsView;
class IUserProgressService;
class FXController;
class ICoroutineRunner;
class SoundController;

// Drives the hints screen: shows the stock and plays a rewarded advert that grants 3 hints.
// Owned by its screen (Engine::OwnForScene). The reward callback and the grant routine may
// outlive it (the runner and the ads service live for the whole run): they hold only a
// shared record of what they need, so a grant always lands in the player record while the
// screen parts are touched only while they still exist.
class HintsController {
public:
    static constexpr int RewardHints = 3;
    static constexpr double CelebrationDelay = 0.3;

    HintsController(HintsView* view, IUserProgressService* userProgress, FXController* fxController,
                    ICoroutineRunner* coroutineRunner, SoundController* soundController);
    ~HintsController();
    HintsController(const HintsController&) = delete;
    HintsController& operator=(const HintsController&) = delete;

    // HintsField = the stock in plain decimal digits.
    void UpdateHintsCount();
    // Asks the run's AdsService for a rewarded advert with AddHints as the reward.
    void WatchAd();
    // Starts the grant routine on the runner.
    void AddHints();

    struct Shared;  // what the callback and the routine keep (defined in the source)

private:
    HintsView* _view;
    IUserProgressService* _userProgress;
    FXController* _fxController;
    ICoroutineRunner* _coroutineRunner;
    SoundController* _soundController;
    std::shared_ptr<Shared> _shared;
    platform::EventToken _subscription = 0;
};

}  // namespace game
