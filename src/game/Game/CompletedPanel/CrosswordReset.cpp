#include "game/Game/CompletedPanel/CrosswordReset.h"

#include <algorithm>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/GameProgress/KeptLetters.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/GameScreen.h"
#include "platform/core/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {
// The preference store of the engine the game screen lives in (none without a screen).
platform::PreferenceStore* StoreOf(const GameScreen* gameScreen) {
    return gameScreen ? gameScreen->platformServices().Prefs : nullptr;
}
}  // namespace

void CrosswordReset::Reset(GameScreen* gameScreen, const std::vector<CellView*>& allCells,
                           GameProgressController* gameProgressController, LevelProgressData* levelProgress,
                           platform::GameObject* panelToHide) {
    // The level is unsolved again: no completed words, every word back among the unsolved ones
    // in clue order, the record not complete and its time at 0.
    if (levelProgress) levelProgress->CompletedWords.clear();
    if (gameProgressController) {
        auto& words = gameProgressController->ClosedWords;
        words.clear();
        if (levelProgress && levelProgress->Level)
            for (const auto& w : levelProgress->Level->Words)
                if (w) words.push_back(w.get());
        std::sort(words.begin(), words.end(), [](const WordData* a, const WordData* b) { return *a < *b; });
    }
    if (levelProgress) {
        levelProgress->IsComplete = false;
        if (levelProgress->DecisionTime) levelProgress->DecisionTime->Clear();
    }
    // Every cell closed and empty, with its select button back.
    for (CellView* cellView : allCells) {
        if (!cellView) continue;
        if (cellView->CellWithLetter) {
            cellView->CellWithLetter->IsOpen = false;
            cellView->CellWithLetter->isComplete = false;
        }
        if (cellView->SelectButton) cellView->SelectButton->gameObject()->SetActive(true);
        if (cellView->Letter) cellView->Letter->text.clear();
    }
    // The cells take their idle look, taps and numbers as for a fresh level.
    if (gameProgressController) gameProgressController->SubscribeCells(allCells);
    // The reset is saved, and the letters typed into the level go too.
    if (levelProgress) levelProgress->Save();
    if (gameProgressController) gameProgressController->KeepLetters();
    else if (levelProgress && levelProgress->Level) KeptLetters::Clear(StoreOf(gameScreen), *levelProgress->Level);
    // Typing is possible again, and the panel that asked for the reset goes.
    if (gameScreen && gameScreen->KeyboardView) gameScreen->KeyboardView->gameObject()->SetActive(true);
    if (panelToHide) panelToHide->SetActive(false);
    // The selection of a level's start. The old selection's cells were all repainted with the
    // idle look above, so the new one starts from nothing.
    if (gameProgressController) {
        gameProgressController->SelectedCells = nullptr;
        gameProgressController->SelectedCell = nullptr;
        gameProgressController->SelectFirstWord();
    }
}

}  // namespace game
