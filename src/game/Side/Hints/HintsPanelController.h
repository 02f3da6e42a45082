#pragma once
#include <memory>

#include "platform/core/Event.h"

namespace game {

class HintsPanelView;
class IUserProgressService;

// Keeps the top bar's hint counter equal to the player's stock. Owned by its screen (the
// loading state hands it to Engine::OwnForScene); the destructor takes its handler off
// OnHintsChange, and a raise that still reaches it after its view is gone does nothing.
class HintsPanelController {
public:
    HintsPanelController(HintsPanelView* view, IUserProgressService* userProgressService);
    ~HintsPanelController();
    HintsPanelController(const HintsPanelController&) = delete;
    HintsPanelController& operator=(const HintsPanelController&) = delete;

    // HintCounter = the stock in plain decimal digits.
    void UpdateHintsCounter();

private:
    HintsPanelView* _view;
    IUserProgressService* _userProgressService;
    std::weak_ptr<void> _viewLife;
    platform::EventToken _subscription = 0;
};

}  // namespace game
