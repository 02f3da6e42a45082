#include "game/Game/GameProgress/LevelSettings.h"

#include "game/Game/CompletedPanel/CrosswordReset.h"
#include "game/Game/GameProgress/GameProgressController.h"

namespace game {

LevelSettings::LevelSettings(GameScreen* gameScreen, const std::vector<CellView*>* allCells,
                             GameProgressController* gameProgressController, LevelProgressData* levelProgress)
    : _gameScreen(gameScreen),
      _allCells(allCells),
      _gameProgressController(gameProgressController),
      _levelProgress(levelProgress) {}

bool LevelSettings::ShowErrors() const { return _gameProgressController && _gameProgressController->ShowErrors(); }

void LevelSettings::SetShowErrors(bool on) {
    if (_gameProgressController) _gameProgressController->SetShowErrors(on);
}

void LevelSettings::ResetCrossword(platform::GameObject* panelToHide) {
    if (!_gameScreen || !_gameProgressController || !_levelProgress) return;
    static const std::vector<CellView*> noCells;
    CrosswordReset::Reset(_gameScreen, _allCells ? *_allCells : noCells, _gameProgressController, _levelProgress,
                          panelToHide);
}

}  // namespace game
