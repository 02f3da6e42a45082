#include "game/Menu/ThematicController.h"

#include <memory>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Infrastructure/IScreenFlow.h"
#include "game/UI/CategoryButton.h"
#include "game/Menu/ThematicView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

ThematicController::ThematicController(ThematicView* thematicView, IStaticDataService* staticDataService,
                                       IScreenFlow* screenFlow, IUserProgressService* userProgressService)
    : _view(thematicView),
      _staticDataService(staticDataService),
      _screenFlow(screenFlow),
      _userProgressService(userProgressService) {
    if (_view && _view->Back) _view->Back->onClick.Add([this] { Back(); });
    FillCategoryButtons();
    SetCategoryButtonsListeners();
}

void ThematicController::FillCategoryButtons() {
    if (!_view || !_staticDataService || !_userProgressService) return;
    for (const std::string& key : ThemeStrings::thematicStrings()) {
        CategoryButton* button = _view->ThemeButton(key);
        if (!button || !button->Progress) continue;
        button->Progress->text = std::to_string(_userProgressService->GetThemeProgress(key)) + "/" +
                                 std::to_string(_staticDataService->GetLevelsCount(key));
    }
}

void ThematicController::SetCategoryButtonsListeners() {
    if (!_view) return;
    for (const std::string& key : ThemeStrings::thematicStrings()) {
        CategoryButton* button = _view->ThemeButton(key);
        if (!button || !button->Button) continue;
        button->Button->onClick.Add([this, key] {
            if (_staticDataService) _staticDataService->LoadStaticData(key);
            LoadCategory(key);
        });
    }
}

void ThematicController::LoadCategory(const std::string& categoryName) {
    LevelList levels = _staticDataService ? _staticDataService->CurrLevelData() : nullptr;
    if (levels && _userProgressService) {
        // Every level of the theme is opened: the player record is written once for all of
        // them. A level stored open already, whose record would be stored again as it is, is
        // left as it is (at the second visit of a theme that is nearly every level).
        _userProgressService->HoldSaves();
        bool any = LevelProgressData::OpenEvery(*levels, *_userProgressService);
        // Saved even when no record changed, as before: whatever else changed in the player
        // record since its last save is stored now too (and when nothing did, the save finds
        // its text stored already and writes nothing).
        if (any) _userProgressService->Save();
        _userProgressService->ReleaseSaves();
    }
    if (_screenFlow) _screenFlow->OpenCategory(categoryName);
}

void ThematicController::Back() {
    if (_screenFlow) _screenFlow->OpenMainMenu();
}

}  // namespace game
