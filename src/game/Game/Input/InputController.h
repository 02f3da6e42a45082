#pragma once
#include <memory>
#include <string>

#include "game/Data/StaticData/CellWithLetter.h"
#include "platform/core/Event.h"

namespace game {

class KeyboardController;
class CellSelectController;
class GameProgressController;
class WordData;

// Letter entry: writes typed letters into the cursor cell, marks which cells hold their
// correct letter, completes words that became fully correct and moves the cursor; the erase
// key clears letters and moves back.
class InputController {
public:
    // Subscribes EnterLetters to OnKeyDown and ClearLetter to OnClearDown.
    InputController(KeyboardController* keyboardController, CellSelectController* cellSelectController,
                    GameProgressController* progressController);
    ~InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    void EnterLetters(const std::string& letter);
    void ClearLetter();
    // IsOpen of each cell of word = its label shows its letter, in any case. Null: nothing.
    void MarkLettersIsComplete(WordData* word);

    // Set when an erase on the last cell of a word has just cleared that cell; cleared by
    // every other erase.
    bool isLastCellCleared = false;

private:
    KeyboardController* _keyboardController;
    CellSelectController* _cellSelectController;
    GameProgressController* _progressController;
    platform::EventToken _keyToken = 0;
    platform::EventToken _clearToken = 0;
};

}  // namespace game
