#include "game/LevelGen/LevelRules.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "game/LevelGen/Alphabet.h"

namespace game::LevelGen {

namespace {
std::string Utf8(char16_t c) {
    const char32_t cp = c;
    return Alphabet::Encode(std::u32string_view(&cp, 1));
}
}  // namespace

LevelRules::Box LevelRules::BoxOf(const LevelData& level) {
    if (level.CellsWithLetter.empty()) return {};
    Box box{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (const auto& c : level.CellsWithLetter) {
        const auto p = c->Position();
        box.MinX = std::min(box.MinX, p.x);
        box.MaxX = std::max(box.MaxX, p.x);
        box.MinY = std::min(box.MinY, p.y);
        box.MaxY = std::max(box.MaxY, p.y);
    }
    return box;
}

std::vector<std::string> LevelRules::Faults(const LevelData& level, const Limits& rule) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    const auto& cells = level.CellsWithLetter;
    const auto& words = level.Words;
    if (cells.empty() || words.empty()) {
        fault("no cells or no words");
        return faults;
    }
    if (static_cast<int>(words.size()) < rule.MinWords || static_cast<int>(words.size()) > rule.MaxWords)
        fault(std::to_string(words.size()) + " words, outside " + std::to_string(rule.MinWords) + ".." +
              std::to_string(rule.MaxWords));

    std::map<std::pair<int, int>, const CellWithLetter*> at;
    std::set<const CellWithLetter*> inLevel;
    for (const auto& c : cells) {
        if (!c) {
            fault("a null cell");
            return faults;
        }
        const auto p = c->Position();
        if (!at.emplace(std::make_pair(p.x, p.y), c.get()).second)
            fault("two cells at " + std::to_string(p.x) + "," + std::to_string(p.y));
        inLevel.insert(c.get());
        if (c->Letter < u'\u0410' || c->Letter > u'\u042F') fault("a letter off the keyboard at a cell");
        if (c->isComplete) fault("a cell starts complete");
        if (!c->AcrossWordData && !c->DownWordData) fault("a cell in no word");
    }
    std::set<const WordData*> wordSet;
    for (const auto& w : words) wordSet.insert(w.get());

    // Each word: its cells run straight, spell its answer, and point back at it.
    std::set<std::string> answers;
    std::map<const WordData*, bool> across;
    for (const auto& w : words) {
        if (!answers.insert(w->Word).second) fault(w->Word + " twice in the level");
        const auto letters = Alphabet::ToLetters(w->Word);
        if (!letters || letters->size() < 3 || letters->size() > 12)
            fault(w->Word + ": not 3..12 keyboard capitals");
        if (w->Cells.size() < 2) {
            fault(w->Word + ": fewer than two cells");
            continue;
        }
        const auto p0 = w->Cells[0]->Position(), p1 = w->Cells[1]->Position();
        const bool isAcross = p1.x == p0.x + 1 && p1.y == p0.y;
        const bool isDown = p1.x == p0.x && p1.y == p0.y - 1;
        if (!isAcross && !isDown) fault(w->Word + ": cells run neither right nor down");
        across[w.get()] = isAcross;
        std::string spelled;
        for (std::size_t i = 0; i < w->Cells.size(); ++i) {
            const auto& c = w->Cells[i];
            if (!inLevel.count(c.get())) fault(w->Word + ": a cell that is not the level's own object");
            const auto p = c->Position();
            if (p.x != p0.x + (isAcross ? static_cast<int>(i) : 0) || p.y != p0.y - (isDown ? static_cast<int>(i) : 0))
                fault(w->Word + ": cells not in one straight run");
            if ((isAcross ? c->AcrossWordData : c->DownWordData) != w.get())
                fault(w->Word + ": a cell does not point back at its word");
            spelled += Utf8(c->Letter);
        }
        if (spelled != w->Word) fault(w->Word + ": cells spell " + spelled);
    }
    for (const auto& c : cells)
        for (const WordData* w : {c->AcrossWordData, c->DownWordData})
            if (w && !wordSet.count(w)) fault("a cell points at a word outside the level");

    // No stray runs: every run of two or more letters along a row or a column is exactly a word.
    std::set<std::pair<std::pair<int, int>, bool>> wordStarts;  // (start, across) of the level's words
    std::map<std::pair<std::pair<int, int>, bool>, std::size_t> wordLength;
    for (const auto& w : words) {
        if (w->Cells.empty()) continue;
        const auto p = w->Cells[0]->Position();
        wordLength[{{p.x, p.y}, across[w.get()]}] = w->Cells.size();
    }
    for (const auto& [pos, cell] : at) {
        for (bool isAcross : {true, false}) {
            const int dx = isAcross ? 1 : 0, dy = isAcross ? 0 : -1;
            if (at.count({pos.first - dx, pos.second - dy})) continue;  // not the start of a run
            std::size_t n = 1;
            while (at.count({pos.first + dx * static_cast<int>(n), pos.second + dy * static_cast<int>(n)})) ++n;
            if (n < 2) continue;
            auto it = wordLength.find({pos, isAcross});
            if (it == wordLength.end() || it->second != n)
                fault("a run of " + std::to_string(n) + " letters at " + std::to_string(pos.first) + "," +
                      std::to_string(pos.second) + " that is no word");
        }
    }

    // Connected, and every word crosses another.
    std::map<const WordData*, std::set<const WordData*>> links;
    for (const auto& c : cells)
        if (c->AcrossWordData && c->DownWordData) {
            links[c->AcrossWordData].insert(c->DownWordData);
            links[c->DownWordData].insert(c->AcrossWordData);
        }
    std::set<const WordData*> reached{words[0].get()};
    std::vector<const WordData*> todo{words[0].get()};
    while (!todo.empty()) {
        auto w = todo.back();
        todo.pop_back();
        for (auto o : links[w])
            if (reached.insert(o).second) todo.push_back(o);
    }
    if (reached.size() != words.size()) fault("not connected");
    if (words.size() > 1)
        for (const auto& w : words)
            if (links[w.get()].empty()) fault(w->Word + " crosses no word");

    // Printed-crossword numbers: starting cells in reading order (top row first) get 1, 2, ...
    std::map<std::pair<int, int>, int> expected;  // (-y, x) -> number
    for (const auto& w : words)
        if (!w->Cells.empty()) {
            const auto p = w->Cells[0]->Position();
            expected.emplace(std::make_pair(-p.y, p.x), 0);
        }
    int next = 1;
    for (auto& [key, number] : expected) number = next++;
    for (const auto& w : words) {
        if (w->Cells.empty()) continue;
        const auto p = w->Cells[0]->Position();
        if (w->Number != expected[{-p.y, p.x}])
            fault(w->Word + " numbered " + std::to_string(w->Number) + ", expected " +
                  std::to_string(expected[{-p.y, p.x}]));
    }
    for (const auto& c : cells) {
        const auto p = c->Position();
        auto it = expected.find({-p.y, p.x});
        if (c->Number != (it == expected.end() ? 0 : it->second)) fault("a cell shows a wrong number");
    }

    // Laid out for the board: leftmost column X = 0, top row Y = 0, at most 13 x 13.
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const auto& [pos, cell] : at) {
        minX = std::min(minX, pos.first);
        maxX = std::max(maxX, pos.first);
        minY = std::min(minY, pos.second);
        maxY = std::max(maxY, pos.second);
    }
    if (minX != 0 || maxY != 0) fault("not placed with the leftmost column at X 0 and the top row at Y 0");
    if (maxX - minX + 1 > 13 || maxY - minY + 1 > 13) fault("larger than 13 x 13");

    // Clues.
    for (const auto& w : words) {
        const auto clue = Alphabet::Decode(w->Description);
        if (!clue || clue->empty()) fault(w->Word + ": empty or broken clue");
        else if (clue->size() > 120) fault(w->Word + ": clue longer than 120 characters");
        else if (Alphabet::Fold(*clue).find(Alphabet::Fold(Alphabet::Decode(w->Word).value_or(U""))) !=
                 std::u32string::npos)
            fault(w->Word + ": the clue contains the answer");
    }
    return faults;
}

}  // namespace game::LevelGen
