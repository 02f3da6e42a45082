#include "game/Side/Hints/HintsController.h"

#include <string>

#include "game/Side/Ads/AdsService.h"
#include "game/Side/Effects/FXController.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

// The part of the controller that the reward callback and the grant routine may still reach
// after the controller itself is gone (its screen was left while an advert played, or during
// the celebration wait). The controller clears `alive` when it ends; the screen parts are
// also checked through their own life tokens.
struct HintsController::Shared {
    IUserProgressService* userProgress = nullptr;
    ICoroutineRunner* coroutineRunner = nullptr;
    HintsView* view = nullptr;
    std::weak_ptr<void> viewLife;
    FXController* fxController = nullptr;
    SoundController* soundController = nullptr;
    std::weak_ptr<void> soundLife;
    bool alive = true;

    bool ViewAlive() const { return alive && view && !viewLife.expired(); }
};

namespace {

platform::Routine HintsGrant(std::shared_ptr<HintsController::Shared> s) {
    // The hints screen closes at once, so the player sees the reward land on the counter.
    if (s->ViewAlive()) s->view->gameObject()->SetActive(false);
    // The grant stands whatever happens to the screen afterwards; OnHintsChange saves it
    // first, then updates the counters of the live screen.
    if (s->userProgress) s->userProgress->AddHints(HintsController::RewardHints);
    // A short pause before the celebration, so it follows the counter's change.
    co_await platform::WaitForSeconds{HintsController::CelebrationDelay};
    // The confetti and the sound only on the screen that asked for the hints; a screen left
    // meanwhile gets nothing.
    if (!s->alive) co_return;
    if (s->fxController && s->fxController->IsViewAlive()) s->fxController->PlayBlastConfetti();
    if (s->soundController && !s->soundLife.expired() && s->soundController->LevelComplete)
        s->soundController->LevelComplete->Play();
}

void StartGrant(const std::shared_ptr<HintsController::Shared>& s) {
    if (s->coroutineRunner) {
        s->coroutineRunner->StartCoroutine(HintsGrant(s));
    } else if (s->userProgress) {
        // No runner: the grant still lands; there is nothing to celebrate on.
        s->userProgress->AddHints(HintsController::RewardHints);
    }
}

}  // namespace

HintsController::HintsController(HintsView* view, IUserProgressService* userProgress, FXController* fxController,
                                 ICoroutineRunner* coroutineRunner, SoundController* soundController)
    : _view(view),
      _userProgress(userProgress),
      _fxController(fxController),
      _coroutineRunner(coroutineRunner),
      _soundController(soundController),
      _shared(std::make_shared<Shared>()) {
    _shared->userProgress = userProgress;
    _shared->coroutineRunner = coroutineRunner;
    _shared->view = view;
    if (view) _shared->viewLife = view->Watch();
    _shared->fxController = fxController;
    _shared->soundController = soundController;
    if (soundController) _shared->soundLife = soundController->Watch();

    if (_userProgress) _subscription = _userProgress->OnHintsChange().Add([this] { UpdateHintsCount(); });
    UpdateHintsCount();
    if (_view && _view->AddHints) {
        _view->AddHints->onClick.RemoveAllListeners();
        _view->AddHints->onClick.Add([this] { WatchAd(); });
    }
}

HintsController::~HintsController() {
    _shared->alive = false;
    if (_userProgress && _subscription) _userProgress->OnHintsChange().Remove(_subscription);
}

void HintsController::UpdateHintsCount() {
    if (!_shared->ViewAlive() || !_view->HintsField || !_userProgress) return;
    _view->HintsField->text = std::to_string(_userProgress->UserProgress().HintsNumber);
}

void HintsController::WatchAd() {
    AdsService* ads = AdsService::Instance();
    if (!ads) return;  // no advert, no reward
    // The callback holds the shared part only, never the controller.
    ads->ShowRewardAd([s = _shared] { StartGrant(s); });
}

void HintsController::AddHints() { StartGrant(_shared); }

}  // namespace game
