#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/WordData.h"
#include "platform/core/Object.h"

namespace platform {
struct PlatformServices;
}

namespace game {

class GameScreen;
class CellView;
class LevelProgressData;
class GameEndStatisticController;
class FXController;
class QuestionsController;
class CellSelectController;
class KeyboardController;
class InputController;

// The play state of one level on the game screen: the unsolved words, the direction, the
// selected word and the cursor, the selection operations and the completion of words and of
// the level. Created by LoadLevelState once per game screen and owned by that screen; it owns
// the clue panel, cell highlighting, keyboard and letter-entry controllers it creates.
//
// Words and cells are the level's own objects (held by the record's Level), so the raw
// pointers below stay valid for the life of the screen.
class GameProgressController {
public:
    // Forms the play state, creates the child controllers, prepares every cell view, draws the
    // recorded completed words and makes the first selection (or shows the completed panel
    // when the record is complete).
    GameProgressController(GameScreen* view, const std::vector<CellView*>& allCells,
                           std::shared_ptr<LevelProgressData> levelData,
                           GameEndStatisticController* gameEndStatisticController, FXController* fxController,
                           const platform::PlatformServices& platform);
    ~GameProgressController();
    GameProgressController(const GameProgressController&) = delete;
    GameProgressController& operator=(const GameProgressController&) = delete;

    // ---- play state ----
    // Unsolved words in ascending clue number (the level's objects).
    std::vector<WordData*> ClosedWords;
    bool IsAcross = false;
    // The Cells list of the selected word itself (not a copy); null when no word is selected.
    const std::vector<std::shared_ptr<CellWithLetter>>* SelectedCells = nullptr;
    // The cursor cell; null when there is none.
    std::shared_ptr<CellWithLetter> SelectedCell;
    // Letter entry; read by the in-game hints.
    std::unique_ptr<game::InputController> InputController;

    // ---- construction steps, also used by the crossword reset ----
    void InitialGameServices();
    // Idle look, hidden letter, tap action, CurrentView link, open letters and numbers.
    void SubscribeCells(const std::vector<CellView*>& allCells);
    void FillCompletedWords(const std::vector<CellView*>& allCells);

    // ---- selection ----
    // Selects word with the cursor on cellView (the direction is the caller's business).
    void SelectCell(CellView* cellView, WordData* word);
    // The word a tap on cellView selects; flips IsAcross to the other direction when the cell
    // has a word there.
    WordData* GetWord(CellView* cellView);
    // True when a cell of the word has no down word.
    bool GetAcross(WordData* wordData) const;
    // The first cell of ClosedWords[0] that is not open, or null.
    std::shared_ptr<CellWithLetter> FindMinNotOpenedCell() const;
    // The selection at the start of a level (and after a reset): ClosedWords[0] with the
    // cursor on its first closed cell, then the direction of that word. A word whose every
    // cell is already open gets the cursor on its first cell that no solved word holds, so
    // typing its letter completes it; one whose every cell belongs to solved words is complete
    // for all to see and is completed at once. No unsolved word: no selection.
    void SelectFirstWord();
    // Keeps the letters shown in unsolved words for a later run (KeptLetters), when they
    // changed since the last save. Called after every typed or erased letter, every solved
    // word, and on pause and quit.
    void KeepLetters();

    // Checking: with it on, wrong letters of filled words show the error look
    // (CellSelectController::RefreshErrorLook, run once a frame). The setting is stored under
    // ShowErrorsKey (1 = on, absent or anything else = off).
    static constexpr const char* ShowErrorsKey = "showErrors";
    bool ShowErrors() const { return _showErrors; }
    void SetShowErrors(bool on);
    void RefreshErrorLook();

    // Feedback (looks only, no state): the cells of a solved word pop one after another; a
    // letter opened by a hint pulses for a moment; a collection that a solved level unlocked
    // is announced (the notice "UnlockNotice" of the screen, for a few seconds).
    void AnimateSolvedWord(const WordData& word);
    void MarkOpenedLetter(const CellWithLetter* cell);
    void AnnounceUnlock(const std::string& collection);
    static constexpr float PopStep = 0.05f;       // between two cells of a solved word
    static constexpr float PopLength = 0.24f;     // one cell's pop
    static constexpr float MarkLength = 0.7f;     // the opened letter's pulse
    static constexpr float NoticeLength = 3.5f;   // the unlock notice

    // What the game screen's hook component runs for this object.
    struct ScreenHooks {
        std::function<void()> frame;
        std::function<void()> pauseOrQuit;
    };
    // The cursor cell for word when it is selected without a tap: its first closed cell, else
    // its first cell that no completed word holds; null when every cell is complete.
    static std::shared_ptr<CellWithLetter> CursorCellFor(const WordData& word);

    // ---- completion ----
    // Completes data when all its cells are open; true when it did. Null: false.
    bool CheckWordAndComplete(WordData* data);
    bool CheckWordsTryComplete(WordData* across, WordData* down);
    void CompleteWord(WordData* data);
    // Hides the keyboard and shows the completed-level panel.
    void ShowCompletedPanel();

    // ---- collaborators, for the controllers built after this one ----
    GameScreen* View() const { return _view; }
    const std::shared_ptr<LevelProgressData>& LevelData() const { return _levelData; }
    QuestionsController* Questions() const { return _questionsController.get(); }
    CellSelectController* CellSelect() const { return _cellSelectController.get(); }
    KeyboardController* Keyboard() const { return _keyboardController.get(); }

private:
    // Selects word the way the switch buttons do when it has a cell to type in; completes it
    // when it has none. Shared by SelectFirstWord and the clue panel.
    friend class QuestionsController;
    void SelectWordWithoutTap(WordData* word);
    // A zoomed board moves so that the word's cells are in view.
    void BringWordIntoView(const WordData& word);
    // The level-solved steps of CompleteWord: sound, statistics screen, completed panel,
    // complete flags saved, the level counted.
    void FinishLevel();

    GameScreen* _view;
    std::shared_ptr<LevelProgressData> _levelData;
    GameEndStatisticController* _gameEndStatisticController;
    FXController* _fxController;
    const platform::PlatformServices& _platform;
    std::unique_ptr<QuestionsController> _questionsController;
    std::string _keptLetters;  // what KeepLetters stored last
    std::shared_ptr<ScreenHooks> _hooks;  // run by a component on the screen
    void Animate();
    struct Pulse {
        platform::GameObject* cell;
        std::weak_ptr<void> life;  // the cell view's
        double start;
        float length;
        int beats;
    };
    std::vector<Pulse> _pulses;
    double _noticeUntil = -1;
    bool _showErrors = false;
    std::unique_ptr<CellSelectController> _cellSelectController;
    // The input controller holds and subscribes to it; the destructor ends the input
    // controller first.
    std::unique_ptr<KeyboardController> _keyboardController;
};

}  // namespace game
