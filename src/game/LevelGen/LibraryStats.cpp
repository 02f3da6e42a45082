#include "game/LevelGen/LibraryStats.h"

#include <algorithm>
#include <set>

#include "game/LevelGen/Alphabet.h"

namespace game::LevelGen {

void ClueIndex::Add(const WordBank& bank) {
    for (const auto& e : bank.Entries) {
        auto& list = _clues[e.Answer];
        for (auto& c : e.AllClues()) list.push_back(std::move(c));
    }
}

const BankClue* ClueIndex::Find(const std::string& answer, const std::string& clue) const {
    auto it = _clues.find(answer);
    if (it == _clues.end()) return nullptr;
    for (const auto& c : it->second)
        if (c.Text == clue) return &c;
    return nullptr;
}

bool ClueIndex::Everyday(const std::string& answer) const {
    auto it = _clues.find(answer);
    if (it == _clues.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const BankClue& c) { return c.Difficulty <= 1; });
}

namespace {
ListStats::Span SpanOf(const std::vector<std::shared_ptr<LevelData>>& levels, std::size_t first, std::size_t last,
                       const ClueIndex& clues) {
    ListStats::Span s;
    s.FirstLevel = static_cast<int>(first) + 1;
    s.LastLevel = static_cast<int>(last);
    double length = 0, difficulty = 0;
    int known = 0, longOnes = 0;
    for (std::size_t l = first; l < last && l < levels.size(); ++l)
        for (const auto& w : levels[l]->Words) {
            ++s.Slots;
            const auto n = Alphabet::CharCount(w->Word);
            length += static_cast<double>(n);
            if (n >= 10) ++longOnes;
            if (const BankClue* c = clues.Find(w->Word, w->Description)) {
                difficulty += c->Difficulty;
                ++known;
            }
        }
    if (s.Slots > 0) {
        s.MeanLength = length / s.Slots;
        s.LongShare = static_cast<double>(longOnes) / s.Slots;
    }
    if (known > 0) s.MeanDifficulty = difficulty / known;
    return s;
}
}  // namespace

ListStats ListStats::Of(const std::string& name, const std::vector<std::shared_ptr<LevelData>>& levels,
                        const ClueIndex& clues) {
    ListStats s;
    s.Name = name;
    s.Levels = static_cast<int>(levels.size());
    std::map<std::string, int> lastUse;                  // answer -> level index
    std::map<std::string, std::set<std::string>> given;  // answer -> clues given so far
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const auto& words = levels[l]->Words;
        bool naming = false;
        for (const auto& w : words) {
            ++s.Slots;
            const BankClue* c = clues.Find(w->Word, w->Description);
            if (!c) ++s.UnknownClues;
            else if (c->Style != ClueStyle::Definition) ++s.StyledSlots;
            auto it = lastUse.find(w->Word);
            if (it != lastUse.end() && it->second != static_cast<int>(l)) {
                ++s.Repeats;
                s.MinRepeatGap = std::min(s.MinRepeatGap, static_cast<int>(l) - it->second);
                if (given[w->Word].count(w->Description)) ++s.SameClueRepeats;
            }
            for (const auto& other : words)
                if (other != w && WordBank::ClueNames(w->Description, other->Word)) {
                    naming = true;
                    if (s.Naming.size() < 20)
                        s.Naming.push_back(levels[l]->LevelName + ": the clue of " + w->Word + " names " + other->Word);
                }
        }
        for (const auto& w : words) {
            lastUse[w->Word] = static_cast<int>(l);
            given[w->Word].insert(w->Description);
        }
        if (naming) ++s.NamingLevels;
    }
    s.Distinct = static_cast<int>(lastUse.size());
    if (s.Slots > 0) s.RepeatShare = static_cast<double>(s.Repeats) / s.Slots;
    for (std::size_t b = 0; b < levels.size(); b += 10)
        s.Blocks.push_back(SpanOf(levels, b, std::min(levels.size(), b + 10), clues));
    const std::size_t fifth = std::max<std::size_t>(1, levels.size() / 5);
    s.FirstFifth = SpanOf(levels, 0, std::min(fifth, levels.size()), clues);
    s.LastFifth = SpanOf(levels, levels.size() > fifth ? levels.size() - fifth : 0, levels.size(), clues);
    s.All = SpanOf(levels, 0, levels.size(), clues);
    return s;
}

double SharedShare(const std::vector<std::shared_ptr<LevelData>>& a, const std::vector<std::shared_ptr<LevelData>>& b) {
    std::set<std::string> inA;
    for (const auto& level : a)
        for (const auto& w : level->Words) inA.insert(w->Word);
    int slots = 0, shared = 0;
    for (const auto& level : b)
        for (const auto& w : level->Words) {
            ++slots;
            if (inA.count(w->Word)) ++shared;
        }
    return slots == 0 ? 0.0 : static_cast<double>(shared) / slots;
}

double ThemeShare(const std::vector<std::shared_ptr<LevelData>>& levels, const ClueIndex& general) {
    int slots = 0, own = 0;
    for (const auto& level : levels)
        for (const auto& w : level->Words) {
            ++slots;
            if (!general.Everyday(w->Word)) ++own;
        }
    return slots == 0 ? 1.0 : static_cast<double>(own) / slots;
}

double GeneralShare(const std::vector<std::shared_ptr<LevelData>>& levels, const ClueIndex& general) {
    int slots = 0, shared = 0;
    for (const auto& level : levels)
        for (const auto& w : level->Words) {
            ++slots;
            if (general.HasAnswer(w->Word)) ++shared;
        }
    return slots == 0 ? 0.0 : static_cast<double>(shared) / slots;
}

}  // namespace game::LevelGen
