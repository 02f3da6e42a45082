#include "game/Side/Effects/FXController.h"

#include "game/Side/Effects/FXView.h"
#include "platform/media/ParticleEffect.h"

namespace game {

FXController::FXController(FXView* fxView) : _fxView(fxView) {
    if (_fxView) _fxViewLife = _fxView->Watch();
}

void FXController::PlayBlastConfetti() {
    if (!_fxView || _fxViewLife.expired() || !_fxView->BlastConfetti) return;
    _fxView->BlastConfetti->Stop();
    _fxView->BlastConfetti->Play();
}

}  // namespace game
