#include "game/LevelGen/WordBank.h"

#include <fstream>
#include <sstream>

#include "game/LevelGen/Alphabet.h"

namespace game::LevelGen {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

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

WordBank WordBank::Parse(std::string name, std::string_view text) {
    WordBank bank;
    bank.Name = std::move(name);
    std::set<std::string> seen;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto problem = [&](const std::string& why) {
            bank.Problems.push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        auto tab = line.find('\t');
        if (tab == std::string_view::npos) {
            problem("no tab between answer and clue");
            continue;
        }
        BankEntry entry;
        entry.Answer = std::string(Trim(line.substr(0, tab)));
        entry.Clue = std::string(Trim(line.substr(tab + 1)));
        auto letters = Alphabet::ToLetters(entry.Answer);
        if (!letters) {
            problem(entry.Answer + ": not written with the keyboard's capitals");
            continue;
        }
        if (letters->size() < MinLength || letters->size() > MaxLength) {
            problem(entry.Answer + ": length outside 3..12");
            continue;
        }
        std::string why;
        if (!ClueKeepsRules(entry.Answer, entry.Clue, &why)) {
            problem(entry.Answer + ": " + why);
            continue;
        }
        if (!seen.insert(entry.Answer).second) {
            problem(entry.Answer + ": appears twice");
            continue;
        }
        entry.Letters = std::move(*letters);
        bank.Entries.push_back(std::move(entry));
    }
    return bank;
}

WordBank WordBank::Load(const std::filesystem::path& file) {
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

}  // namespace game::LevelGen
