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
    // The line above the clue: "12 по горизонтали · 7 букв"; null empties it.
    void SetClueLine(const WordData* word);
    static std::string ClueLineText(const WordData& word);
    // Fills the clue list with every clue of the level, across words then down words, each
    // in number order, solved ones marked, and shows it. A tap on an unsolved clue selects
    // that word and closes the list; a tap on a solved one closes it.
    void ShowClueList();
    void ChooseFromList(WordData* word);
    // Whether a word runs across (its first cell's across word is the word itself).
    static bool IsAcrossWord(const WordData& word);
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
