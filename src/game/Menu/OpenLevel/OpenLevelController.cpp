#include "game/Menu/OpenLevel/OpenLevelController.h"

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/Menu/LevelsView.h"
#include "game/Menu/ScrollExample.h"
#include "platform/ui/Button.h"

namespace game {

OpenLevelController::OpenLevelController(OpenLevelView* view, LevelsView* levelsView,
                                         IUserProgressService* userProgressService)
    : _view(view), _levelsView(levelsView), _userProgressService(userProgressService) {
    if (_view && _view->OpenNow) _view->OpenNow->onClick.Add([this] { OpenLevel(); });
}

void OpenLevelController::ShowScreen(std::shared_ptr<LevelData> levelData) {
    _levelData = std::move(levelData);
    if (_view) _view->gameObject()->SetActive(true);
}

void OpenLevelController::OpenLevel() {
    if (!_userProgressService || !_levelData) return;
    if (_userProgressService->UserProgress().HintsNumber < Price) return;
    _userProgressService->ReduceHints(Price);
    auto record = std::make_shared<LevelProgressData>(_levelData, _userProgressService);
    record->IsOpen = true;
    record->Save();
    if (_view) _view->gameObject()->SetActive(false);
    if (_levelsView && _levelsView->PlaceHolderExample) _levelsView->PlaceHolderExample->RecalculateView(_levelData);
}

}  // namespace game
