#pragma once
#include <memory>

namespace game {

class FXView;

// Plays a screen's confetti. Owned by its screen; safe to call after the view is gone
// (nothing happens then).
class FXController {
public:
    explicit FXController(FXView* fxView);

    // Stops the burst and starts it again from its beginning.
    void PlayBlastConfetti();

    FXView* View() const { return _fxView; }
    bool IsViewAlive() const { return !_fxViewLife.expired(); }

private:
    FXView* _fxView;
    std::weak_ptr<void> _fxViewLife;
};

}  // namespace game
