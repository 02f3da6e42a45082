#include "game/Game/CompletedPanel/CrosswordReset.h"

#include <algorithm>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/GameProgress/KeptLetters.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/GameScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

void CrosswordReset::Reset(GameScreen* gameScreen, const std::vector<CellView*>& allCells,
                           GameProgressController* gameProgressController, LevelProgressData* levelProgress,
                           platform::GameObject* panelToHide) {
    // 1-3.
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
    // 4.
    for (CellView* cellView : allCells) {
        if (!cellView) continue;
        if (cellView->CellWithLetter) {
            cellView->CellWithLetter->IsOpen = false;
            cellView->CellWithLetter->isComplete = false;
        }
        if (cellView->SelectButton) cellView->SelectButton->gameObject()->SetActive(true);
        if (cellView->Letter) cellView->Letter->text.clear();
    }
    // 5.
    if (gameProgressController) gameProgressController->SubscribeCells(allCells);
    // 6. The letters typed into the level go too.
    if (levelProgress) levelProgress->Save();
    if (gameProgressController) gameProgressController->KeepLetters();
    else if (levelProgress && levelProgress->Level) KeptLetters::Clear(*levelProgress->Level);
    // 7-8.
    if (gameScreen && gameScreen->KeyboardView) gameScreen->KeyboardView->gameObject()->SetActive(true);
    if (panelToHide) panelToHide->SetActive(false);
    // 9. The selection of a level's start. The old selection's cells were all repainted by
    // step 5, so the new one starts from nothing.
    if (gameProgressController) {
        gameProgressController->SelectedCells = nullptr;
        gameProgressController->SelectedCell = nullptr;
        gameProgressController->SelectFirstWord();
    }
}

}  // namespace game
