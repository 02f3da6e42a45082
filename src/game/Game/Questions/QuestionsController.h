#pragma once
#include <string>

namespace game {

class QuestionsView;
class GameProgressController;
class WordData;

// The clue panel: shows the clue of the selected word and steps through the unsolved words
// with the switch buttons.
class QuestionsController {
public:
    // Binds Zoom, RightSwitch and LeftSwitch.
    QuestionsController(QuestionsView* view, GameProgressController* progressController);

    // Shows a clue without its parenthesised digit groups, such as "(4)".
    void SetQuestionText(const std::string& text);
    void ShowZoomScreen();
    void NextWord();
    void PreviousWord();
    // Moves currentIndexWord by index (wrapping) and selects that word at its first closed
    // cell. No unsolved word: nothing.
    void SwitchWord(int index);
    // Selects the word that follows a just-completed one, which had index completedWordIndex.
    void NexValid(int completedWordIndex);
    // Index of the first closed cell of the word at currentIndexWord; -1 when all are open.
    int GetLetterIndex() const;
    bool GetAcross(WordData* wordData) const;

    // The clue without digit groups.
    static std::string StripLengthHints(const std::string& text);

    // Index into ClosedWords of the word last chosen through the switch buttons or after a
    // completion. Taps do not change it.
    int currentIndexWord = 0;

private:
    QuestionsView* _view;
    GameProgressController* _progressController;
};

}  // namespace game
