#include "game/Side/Hints/HintsPanelController.h"

#include <string>

#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "platform/ui/TextLabel.h"

namespace game {

HintsPanelController::HintsPanelController(HintsPanelView* view, IUserProgressService* userProgressService)
    : _view(view), _userProgressService(userProgressService) {
    if (_view) _viewLife = _view->Watch();
    if (_userProgressService)
        _subscription = _userProgressService->OnHintsChange().Add([this] { UpdateHintsCounter(); });
    UpdateHintsCounter();
}

HintsPanelController::~HintsPanelController() {
    if (_userProgressService && _subscription) _userProgressService->OnHintsChange().Remove(_subscription);
}

void HintsPanelController::UpdateHintsCounter() {
    // A torn-down screen is never touched.
    if (!_view || _viewLife.expired() || !_view->HintCounter || !_userProgressService) return;
    _view->HintCounter->text = std::to_string(_userProgressService->UserProgress().HintsNumber);
}

}  // namespace game
