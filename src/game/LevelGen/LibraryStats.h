#pragma once
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/LevelGen/WordBank.h"

namespace game::LevelGen {

// The clues of one or more banks by answer and clue text: what a level's word was given.
class ClueIndex {
public:
    void Add(const WordBank& bank);
    // The bank's clue of answer with this text; null when the bank does not hold it.
    const BankClue* Find(const std::string& answer, const std::string& clue) const;
    bool HasAnswer(const std::string& answer) const { return _clues.count(answer) != 0; }
    // Whether the bank holds the answer as an everyday word: with a clue of difficulty 1.
    bool Everyday(const std::string& answer) const;

private:
    std::map<std::string, std::vector<BankClue>> _clues;
};

// Figures of one level list: how fresh its answers are and how its difficulty runs.
struct ListStats {
    struct Span {
        int FirstLevel = 0;  // 1-based, inclusive
        int LastLevel = 0;
        int Slots = 0;
        double MeanLength = 0;
        double LongShare = 0;       // answers of 10 letters or more
        double MeanDifficulty = 0;  // over the slots whose clue is in the bank
    };
    std::string Name;
    int Levels = 0;
    int Slots = 0;
    int Distinct = 0;
    int Repeats = 0;           // slots whose answer an earlier level of the list has
    double RepeatShare = 0;
    int MinRepeatGap = INT_MAX;  // fewest levels from one use of an answer to the next
    int SameClueRepeats = 0;   // repeats whose clue an earlier use already had
    int NamingLevels = 0;      // levels where a clue names another answer of the level
    std::vector<std::string> Naming;  // "level: ANSWER's clue names OTHER"
    int UnknownClues = 0;      // slots whose clue is not in the bank
    int StyledSlots = 0;       // slots whose clue is not a plain definition
    std::vector<Span> Blocks;  // ten levels each
    Span FirstFifth, LastFifth, All;

    static ListStats Of(const std::string& name, const std::vector<std::shared_ptr<LevelData>>& levels,
                        const ClueIndex& clues);
};

// Share of the slots of list b whose answer list a uses too.
double SharedShare(const std::vector<std::shared_ptr<LevelData>>& a, const std::vector<std::shared_ptr<LevelData>>& b);
// Share of a theme list's slots whose answer is a word of the theme: not an everyday word of
// General (General holds it with no clue of difficulty 1, or not at all).
double ThemeShare(const std::vector<std::shared_ptr<LevelData>>& levels, const ClueIndex& general);
// Share of a list's slots whose answer General holds at all.
double GeneralShare(const std::vector<std::shared_ptr<LevelData>>& levels, const ClueIndex& general);

}  // namespace game::LevelGen
