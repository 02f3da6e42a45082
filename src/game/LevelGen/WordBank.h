#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game::LevelGen {

// How a clue points at its answer.
enum class ClueStyle : std::uint8_t {
    Definition,  // "def": a plain definition
    Blank,       // "blank": fill in the blank, the answer replaced by "…"
    Quote,       // "quote": a quotation, proverb, saying or song line
    Work,        // "work": a work and its author, or an author by a work
    Play,        // "play": light wordplay, a riddle-like or oblique description
};

// One clue of an answer with how hard the two together are (1 everyday word with a plain clue
// .. 5 specialist word or tricky clue).
struct BankClue {
    std::string Text;  // UTF-8
    int Difficulty = 2;
    ClueStyle Style = ClueStyle::Definition;
};

// One answer with its clues, as the generator uses it.
struct BankEntry {
    std::string Answer;                 // UTF-8 capitals
    std::string Clue;                   // UTF-8, the first clue (Clues[0].Text when Clues is set)
    std::vector<std::uint8_t> Letters;  // Alphabet indices of Answer
    std::vector<BankClue> Clues;        // every clue; empty = the one Clue, difficulty unknown
    // The entry's lines are in the old two-column form, whose difficulty the reader guesses
    // from the answer's length.
    bool Provisional = false;
    std::string File;                   // the bank file the answer comes from

    // The clues as the generator sees them: Clues, or Clue alone when Clues is empty.
    std::vector<BankClue> AllClues() const;
};

// A word bank. A line is one clue of an answer, tab-separated:
//   ANSWER<TAB>DIFFICULTY<TAB>STYLE<TAB>Clue   (DIFFICULTY 1..5; STYLE def, blank, quote, work, play)
//   ANSWER<TAB>Clue                            (older form: a definition, difficulty guessed)
// '#' starts a comment line. Several lines with one answer are alternative clues of it. Lines
// that break a rule a level must keep are left out and described in Problems, so a bad line
// never reaches a shipped level:
//   - the answer is 3..12 capitals of the keyboard (no Ё, no spaces or digits);
//   - the clue is not empty, at most 120 characters, and does not contain the answer;
//   - difficulty and style are known values;
//   - an answer's clues differ, and an answer of a bank split over files is in one file only.
class WordBank {
public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 12;
    static constexpr std::size_t MaxClueChars = 120;

    std::string Name;
    std::vector<BankEntry> Entries;
    std::vector<std::string> Problems;  // "line 12: ..." for every line left out

    // An unreadable file gives an empty bank with one problem.
    static WordBank Load(const std::filesystem::path& file);
    static WordBank Parse(std::string name, std::string_view text);
    // A bank by name from a folder: <name>.tsv and every <name>-<part>.tsv (part: Latin letters
    // or digits), read as one bank in file-name order. A missing <name>.tsv with no parts gives
    // an empty bank with one problem.
    static WordBank LoadNamed(const std::filesystem::path& folder, const std::string& name);
    // The files LoadNamed reads, in its order.
    static std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder, const std::string& name);

    // Whether a clue keeps the clue rules for an answer (length, answer not inside).
    static bool ClueKeepsRules(std::string_view answer, std::string_view clue, std::string* why = nullptr);
    // Whether a clue names a word: one of its words is the word, or (for words of four letters
    // and more) a form of it, i.e. starts with its stem (the word less a final vowel, Й or Ь)
    // and is at most three letters longer than the word.
    static bool ClueNames(std::string_view clue, std::string_view answer);

    static const char* StyleName(ClueStyle style);
    // Difficulty the reader gives a clue in the older form: by the answer's length.
    static int GuessedDifficulty(std::size_t letters);

private:
    void Append(WordBank&& part);
};

}  // namespace game::LevelGen
