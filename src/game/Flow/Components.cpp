#include "game/Flow/Components.h"

#include "game/Flow/LoadingCurtain.h"
#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/BoardField/FixCellNumberPosition.h"
#include "game/Game/BoardField/ZoomScript.h"
#include "game/Game/CellSelect/CellSelectView.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Game/GameHintsScreen/GameHintsView.h"
#include "game/Game/GameScreen.h"
#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Keyboard/KeyboradLineFix.h"
#include "game/Game/Keyboard/PhysicalKeyboard.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/Game/Questions/TextTruncExt.h"
#include "game/Game/Training/TrainingPanelView.h"
#include "game/Game/Training/TrainingView.h"
#include "game/Game/UIController/GameUIView.h"
#include "game/Intro/IntroScreen.h"
#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/LockedLevelsScreen.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "game/Menu/OpenLevel/OpenLevelView.h"
#include "game/Menu/LevelsView.h"
#include "game/Menu/MenuScreen.h"
#include "game/Menu/PlaceHolderExample.h"
#include "game/Menu/ScrollExample.h"
#include "game/Menu/ThematicView.h"
#include "game/Menu/ViewItemExample.h"
#include "game/ScreenRect/ScreenRectExample.h"
#include "game/Side/Ads/AdsService.h"
#include "game/Side/Ads/GameBanner.h"
#include "game/Side/Ads/MenuBanner.h"
#include "game/Side/Backgrounds/BackgroundPanelView.h"
#include "game/Side/Backgrounds/BackgroundScreen.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Rate/RateButton.h"
#include "game/Side/Rate/RateController.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Rate/StarButton.h"
#include "game/Side/Rate/TimeController.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "game/UI/FixTextSize.h"
#include "game/UI/PanelCloser.h"
#include "game/UI/PanelOpener.h"
#include "game/UI/SwitcherModule.h"

namespace game {

void RegisterComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    // Start-up and the menus.
    LoadingCurtain::Register();
    IntroScreen::Register();
    MainMenuView::Register();
    CategoryButton::Register();
    LockedLevelsScreen::Register();
    OpenLevelView::Register();
    MenuScreen::Register();
    LevelsView::Register();
    ThematicView::Register();
    ViewItemExample::Register();
    PlaceHolderExample::Register();
    ScrollExample::Register();
    // The game screen.
    GameScreen::Register();
    BoardFieldView::Register();
    CellView::Register();
    FixCellNumberPosition::Register();
    ZoomScript::Register();
    CellSelectView::Register();
    KeyboardView::Register();
    KeyView::Register();
    KeyboradLineFix::Register();
    PhysicalKeyboard::Register();
    QuestionsView::Register();
    TextTruncExt::Register();
    GameHintsView::Register();
    GameEndStatisticView::Register();
    CompletedPanelView::Register();
    TrainingView::Register();
    TrainingPanelView::Register();
    GameUIView::Register();
    // Side features: hints, backgrounds, settings and sound, adverts, the rating prompt.
    HintsPanelView::Register();
    HintsView::Register();
    FXView::Register();
    SettingsView::Register();
    SoundController::Register();
    BackgroundScreen::Register();
    BackgroundsPanelView::Register();
    BackgroundPanelView::Register();
    AdsService::Register();
    GameBanner::Register();
    MenuBanner::Register();
    TimeController::Register();
    RateController::Register();
    RateScreen::Register();
    StarButton::Register();
    RateButton::Register();
    // Shared widgets and layout wiring.
    SwitcherModule::Register();
    FixTextSize::Register();
    PanelOpener::Register();
    PanelCloser::Register();
    // The preview tool's screen.
    ScreenRectExample::Register();
}

}  // namespace game
