#include "game/Game/CompletedPanel/CompletedPanelController.h"

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/CompletedPanel/CrosswordReset.h"
#include "game/Game/GameEndStatistic/GameEndStatisticController.h"
#include "platform/ui/Button.h"

namespace game {

CompletedPanelController::CompletedPanelController(CompletedPanelView* view, GameScreen* gameScreen,
                                                   const std::vector<CellView*>* allCells,
                                                   GameProgressController* gameProgressController,
                                                   std::shared_ptr<LevelProgressData> levelProgress,
                                                   IStaticDataService* staticDataService,
                                                   IScreenFlow* screenFlow)
    : _view(view),
      _gameScreen(gameScreen),
      _allCells(allCells),
      _gameProgressController(gameProgressController),
      _levelProgress(std::move(levelProgress)),
      _staticDataService(staticDataService),
      _screenFlow(screenFlow) {
    if (!_view) return;
    if (_view->Reset) _view->Reset->onClick.Add([this] { ResetCrossword(); });
    if (_view->NextCrossword) _view->NextCrossword->onClick.Add([this] { LoadNextLevel(); });
}

void CompletedPanelController::ResetCrossword() {
    static const std::vector<CellView*> none;
    CrosswordReset::Reset(_gameScreen, _allCells ? *_allCells : none, _gameProgressController, _levelProgress.get(),
                          _view ? _view->gameObject() : nullptr);
}

void CompletedPanelController::LoadNextLevel() {
    if (_levelProgress)
        GameEndStatisticController::EnterNextLevel(_screenFlow, _staticDataService, _levelProgress->Level.get());
}

}  // namespace game
