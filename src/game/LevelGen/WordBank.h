#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game::LevelGen {

// One answer with its clue, as the generator uses it.
struct BankEntry {
    std::string Answer;                 // UTF-8 capitals
    std::string Clue;                   // UTF-8
    std::vector<std::uint8_t> Letters;  // Alphabet indices of Answer
};

// A word bank: "ANSWER<TAB>Clue" lines, '#' starts a comment line. Entries that break a rule
// a level must keep are left out and described in Problems, so a bad line never reaches a
// shipped level:
//   - the answer is 3..12 capitals of the keyboard (no Ё, no spaces or digits);
//   - the clue is not empty, at most 120 characters, and does not contain the answer;
//   - an answer appears once.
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

    // Whether a clue keeps the clue rules for an answer (length, answer not inside).
    static bool ClueKeepsRules(std::string_view answer, std::string_view clue, std::string* why = nullptr);
};

}  // namespace game::LevelGen
