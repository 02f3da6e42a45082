#include "game/LevelGen/WordBank.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "game/LevelGen/Alphabet.h"
#include "platform/io/TextLines.h"

namespace game::LevelGen {

namespace fs = std::filesystem;

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitTabs(std::string_view line, std::size_t maxFields) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < maxFields) {
        auto tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        out.push_back(Trim(line.substr(0, tab)));
        line = line.substr(tab + 1);
    }
    out.push_back(Trim(line));
    return out;
}

bool ParseStyle(std::string_view s, ClueStyle& style) {
    static const std::pair<const char*, ClueStyle> names[] = {{"def", ClueStyle::Definition},
                                                              {"blank", ClueStyle::Blank},
                                                              {"quote", ClueStyle::Quote},
                                                              {"work", ClueStyle::Work},
                                                              {"play", ClueStyle::Play}};
    for (const auto& [name, value] : names)
        if (s == name) {
            style = value;
            return true;
        }
    return false;
}

bool IsLetter(char32_t c) {
    return (c >= U'\u0410' && c <= U'\u044F') || c == U'\u0401' || c == U'\u0451' || (c >= U'A' && c <= U'Z') ||
           (c >= U'a' && c <= U'z');
}

bool EndsSoft(char32_t c) {
    static const std::u32string_view vowels = U"АЕИОУЫЭЮЯЙЬ";
    return vowels.find(c) != std::u32string_view::npos;
}

// The folded words of a text.
std::vector<std::u32string> Words(std::u32string_view text) {
    std::vector<std::u32string> out;
    std::u32string current;
    for (char32_t c : text) {
        if (IsLetter(c)) {
            current += c;
        } else if (!current.empty()) {
            out.push_back(Alphabet::Fold(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(Alphabet::Fold(current));
    return out;
}
}  // namespace

std::vector<BankClue> BankEntry::AllClues() const {
    if (!Clues.empty()) return Clues;
    return {BankClue{Clue, WordBank::GuessedDifficulty(Letters.size()), ClueStyle::Definition}};
}

const char* WordBank::StyleName(ClueStyle style) {
    switch (style) {
        case ClueStyle::Definition: return "def";
        case ClueStyle::Blank: return "blank";
        case ClueStyle::Quote: return "quote";
        case ClueStyle::Work: return "work";
        case ClueStyle::Play: return "play";
    }
    return "def";
}

int WordBank::GuessedDifficulty(std::size_t letters) {
    if (letters <= 5) return 2;
    if (letters <= 8) return 3;
    return 4;
}

bool WordBank::ClueKeepsRules(std::string_view answer, std::string_view clue, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    auto text = Alphabet::Decode(clue);
    auto word = Alphabet::Decode(answer);
    if (!text || !word) return fail("not valid UTF-8");
    if (text->empty()) return fail("empty clue");
    if (text->size() > MaxClueChars) return fail("clue longer than 120 characters");
    if (Alphabet::Fold(*text).find(Alphabet::Fold(*word)) != std::u32string::npos)
        return fail("the clue contains the answer");
    return true;
}

bool WordBank::ClueNames(std::string_view clue, std::string_view answer) {
    const auto text = Alphabet::Decode(clue);
    const auto word = Alphabet::Decode(answer);
    if (!text || !word || word->empty()) return false;
    const std::u32string folded = Alphabet::Fold(*word);
    std::u32string stem = folded;
    if (stem.size() >= 4 && EndsSoft(stem.back())) stem.pop_back();
    for (const auto& w : Words(*text)) {
        if (w == folded) return true;
        if (folded.size() >= 4 && w.size() <= folded.size() + 3 && w.starts_with(stem)) return true;
    }
    return false;
}

WordBank WordBank::Parse(std::string name, std::string_view text) {
    WordBank bank;
    bank.Name = std::move(name);
    std::map<std::string, std::size_t> index;  // answer -> entry
    platform::TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t lineNo = lines.Number();
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto problem = [&](const std::string& why) {
            bank.Problems.push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        const auto fields = SplitTabs(line, 4);
        if (fields.size() < 2) {
            problem("no tab between answer and clue");
            continue;
        }
        if (fields.size() == 3) {
            problem("three columns: expected ANSWER, DIFFICULTY, STYLE and clue");
            continue;
        }
        const std::string answer(fields[0]);
        const bool legacy = fields.size() == 2;
        std::string clueText;
        if (legacy) {
            // The older form has no columns after the answer but the clue (a tab in it is text).
            clueText = std::string(Trim(line.substr(line.find('\t') + 1)));
        } else {
            clueText = std::string(fields[3]);
        }
        auto letters = Alphabet::ToLetters(answer);
        if (!letters) {
            problem(answer + ": not written with the keyboard's capitals");
            continue;
        }
        if (letters->size() < MinLength || letters->size() > MaxLength) {
            problem(answer + ": length outside 3..12");
            continue;
        }
        BankClue clue;
        clue.Text = clueText;
        if (legacy) {
            clue.Difficulty = GuessedDifficulty(letters->size());
        } else {
            const auto d = fields[1];
            if (d.size() != 1 || d[0] < '1' || d[0] > '5') {
                problem(answer + ": difficulty \"" + std::string(d) + "\" is not 1..5");
                continue;
            }
            clue.Difficulty = d[0] - '0';
            if (!ParseStyle(fields[2], clue.Style)) {
                problem(answer + ": unknown style \"" + std::string(fields[2]) + "\"");
                continue;
            }
        }
        std::string why;
        if (!ClueKeepsRules(answer, clue.Text, &why)) {
            problem(answer + ": " + why);
            continue;
        }
        auto it = index.find(answer);
        if (it == index.end()) {
            BankEntry entry;
            entry.Answer = answer;
            entry.Clue = clue.Text;
            entry.Letters = std::move(*letters);
            entry.Provisional = legacy;
            entry.File = bank.Name;
            entry.Clues.push_back(std::move(clue));
            index.emplace(answer, bank.Entries.size());
            bank.Entries.push_back(std::move(entry));
            continue;
        }
        BankEntry& entry = bank.Entries[it->second];
        const bool same = std::any_of(entry.Clues.begin(), entry.Clues.end(), [&](const BankClue& c) {
            return Alphabet::Fold(Alphabet::Decode(c.Text).value_or(U"")) ==
                   Alphabet::Fold(Alphabet::Decode(clue.Text).value_or(U""));
        });
        if (same) {
            problem(answer + ": the same clue twice");
            continue;
        }
        entry.Provisional = entry.Provisional && legacy;
        entry.Clues.push_back(std::move(clue));
    }
    return bank;
}

WordBank WordBank::Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        WordBank bank;
        bank.Name = file.stem().string();
        bank.Problems.push_back("cannot read " + file.string());
        return bank;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(file.stem().string(), buffer.str());
}

std::vector<fs::path> WordBank::FilesOf(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        if (!item.is_regular_file() || item.path().extension() != ".tsv") continue;
        const std::string stem = item.path().stem().string();
        if (stem == name) {
            files.push_back(item.path());
            continue;
        }
        if (stem.size() <= name.size() + 1 || !stem.starts_with(name) || stem[name.size()] != '-') continue;
        const std::string part = stem.substr(name.size() + 1);
        if (std::all_of(part.begin(), part.end(),
                        [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
            files.push_back(item.path());
    }
    // The main file first, then the parts by name.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        const bool am = a.stem() == name, bm = b.stem() == name;
        if (am != bm) return am;
        return a.filename() < b.filename();
    });
    return files;
}

void WordBank::Append(WordBank&& part) {
    std::map<std::string, std::string> fileOf;
    for (const auto& e : Entries) fileOf.emplace(e.Answer, e.File);
    for (auto& p : part.Problems) Problems.push_back(part.Name + ".tsv " + p);
    for (auto& e : part.Entries) {
        auto it = fileOf.find(e.Answer);
        if (it != fileOf.end()) {
            Problems.push_back(part.Name + ".tsv: " + e.Answer + " is in " + it->second +
                               ".tsv already (an answer belongs to one file of its bank)");
            continue;
        }
        fileOf.emplace(e.Answer, e.File);
        Entries.push_back(std::move(e));
    }
}

WordBank WordBank::LoadNamed(const fs::path& folder, const std::string& name) {
    WordBank bank;
    bank.Name = name;
    const auto files = FilesOf(folder, name);
    if (files.empty()) {
        bank.Problems.push_back("cannot read " + (folder / (name + ".tsv")).string());
        return bank;
    }
    for (const auto& file : files) bank.Append(Load(file));
    return bank;
}

}  // namespace game::LevelGen
