#pragma once
#include <string>

namespace game {

class ThematicView;
class IStaticDataService;
class IScreenFlow;
class IUserProgressService;

// The thematic screen: one button per theme with the player's progress in it; pressing a
// theme opens every level of it and goes to its levels screen; Back returns to the main menu.
// Owned by its screen (Engine::OwnForScene).
class ThematicController {
public:
    ThematicController(ThematicView* thematicView, IStaticDataService* staticDataService,
                       IScreenFlow* screenFlow, IUserProgressService* userProgressService);

    void FillCategoryButtons();
    void SetCategoryButtonsListeners();
    // Opens every level of the loaded theme (keeping the rest of each record) and enters the
    // levels screen for it.
    void LoadCategory(const std::string& categoryName);
    void Back();

private:
    ThematicView* _view;
    IStaticDataService* _staticDataService;
    IScreenFlow* _screenFlow;
    IUserProgressService* _userProgressService;
};

}  // namespace game
