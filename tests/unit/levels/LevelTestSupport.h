#pragma once
// Helpers for the level-list tests: fixture files, the fixtures' text sources as models, and a
// structural comparison of level lists that includes object identity.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/Data/StaticData/LevelData.h"

namespace levels_test {

inline std::string DataPath(const std::string& name) {
    return std::string(CROSSWORD_SOURCE_DIR) + "/tests/data/levels/" + name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::u16string Utf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : 3;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : (c & 0x0f);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out += static_cast<char16_t>(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The fixtures' source form: "level NAME CATEGORY", "word NUMBER A|D X Y ANSWER | CLUE",
// "open X Y", "end". Cells are created in the order the words first reach them; a cell's
// Number is that of the first word starting in it.
inline game::LevelList ParseSource(const std::string& path) {
    auto list = std::make_shared<std::vector<std::shared_ptr<game::LevelData>>>();
    std::ifstream in(path);
    std::string line;
    std::map<std::pair<int, int>, std::shared_ptr<game::CellWithLetter>> byPos;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string kind;
        ss >> kind;
        if (kind == "level") {
            auto level = std::make_shared<game::LevelData>();
            ss >> level->LevelName >> level->CategoryName;
            list->push_back(level);
            byPos.clear();
        } else if (kind == "word") {
            auto& level = *list->back();
            auto word = std::make_shared<game::WordData>();
            std::string dir, answer, bar;
            int x, y;
            ss >> word->Number >> dir >> x >> y >> answer >> bar;
            word->Word = answer;
            std::getline(ss >> std::ws, word->Description);
            std::u16string letters = Utf16(answer);
            for (std::size_t i = 0; i < letters.size(); ++i) {
                int cx = dir == "A" ? x + static_cast<int>(i) : x;
                int cy = dir == "A" ? y : y - static_cast<int>(i);
                auto& cell = byPos[{cx, cy}];
                if (!cell) {
                    cell = std::make_shared<game::CellWithLetter>(letters[i], platform::Vec2Int{cx, cy});
                    level.CellsWithLetter.push_back(cell);
                }
                if (i == 0 && cell->Number == 0) cell->Number = word->Number;
                (dir == "A" ? cell->AcrossWordData : cell->DownWordData) = word.get();
                word->Cells.push_back(cell);
            }
            level.Words.push_back(word);
        } else if (kind == "open") {
            int x, y;
            ss >> x >> y;
            byPos.at({x, y})->IsOpen = true;
        }
    }
    return list;
}

// "" when a and b hold the same levels with the same sharing: every cell of a word is the
// cell at the same index of the level's list (or the same unlisted position), every word
// pointer of a cell the word at the same index of the level's words. Otherwise the first
// difference.
inline std::string Diff(const std::vector<std::shared_ptr<game::LevelData>>& a,
                        const std::vector<std::shared_ptr<game::LevelData>>& b) {
    using namespace game;
    if (a.size() != b.size()) return "level count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    auto indexOf = [](const auto& vec, const auto* p) -> long {
        for (std::size_t i = 0; i < vec.size(); ++i)
            if (vec[i].get() == p) return static_cast<long>(i);
        return -1;
    };
    for (std::size_t l = 0; l < a.size(); ++l) {
        const LevelData& x = *a[l];
        const LevelData& y = *b[l];
        std::string at = "level " + std::to_string(l) + " ('" + x.LevelName + "'): ";
        if (x.LevelName != y.LevelName) return at + "LevelName '" + y.LevelName + "'";
        if (x.CategoryName != y.CategoryName) return at + "CategoryName '" + x.CategoryName + "' vs '" + y.CategoryName + "'";
        if (x.CellsWithLetter.size() != y.CellsWithLetter.size()) return at + "cell count";
        if (x.Words.size() != y.Words.size()) return at + "word count";
        auto cellDiff = [&](const CellWithLetter& c, const CellWithLetter& d, const std::string& where) -> std::string {
            if (c.Letter != d.Letter) return where + "Letter";
            if (c.Number != d.Number) return where + "Number";
            if (!(c.Position() == d.Position())) return where + "Position";
            if (c.IsOpen != d.IsOpen || c.isComplete != d.isComplete) return where + "IsOpen/isComplete";
            if (indexOf(x.Words, c.AcrossWordData) != indexOf(y.Words, d.AcrossWordData)) return where + "AcrossWordData";
            if (indexOf(x.Words, c.DownWordData) != indexOf(y.Words, d.DownWordData)) return where + "DownWordData";
            if ((c.AcrossWordData == nullptr) != (d.AcrossWordData == nullptr)) return where + "AcrossWordData null";
            if ((c.DownWordData == nullptr) != (d.DownWordData == nullptr)) return where + "DownWordData null";
            return "";
        };
        for (std::size_t i = 0; i < x.CellsWithLetter.size(); ++i) {
            auto r = cellDiff(*x.CellsWithLetter[i], *y.CellsWithLetter[i], at + "cell " + std::to_string(i) + " ");
            if (!r.empty()) return r;
        }
        for (std::size_t w = 0; w < x.Words.size(); ++w) {
            const WordData& p = *x.Words[w];
            const WordData& q = *y.Words[w];
            std::string wat = at + "word " + std::to_string(w) + " ('" + p.Word + "') ";
            if (p.Word != q.Word) return wat + "Word '" + q.Word + "'";
            if (p.Description != q.Description) return wat + "Description '" + p.Description + "' vs '" + q.Description + "'";
            if (p.Number != q.Number) return wat + "Number";
            if (p.Cells.size() != q.Cells.size()) return wat + "cell count";
            for (std::size_t i = 0; i < p.Cells.size(); ++i) {
                long pi = indexOf(x.CellsWithLetter, p.Cells[i].get());
                long qi = indexOf(y.CellsWithLetter, q.Cells[i].get());
                if (pi != qi) return wat + "cell " + std::to_string(i) + " is not the shared level cell";
                auto r = cellDiff(*p.Cells[i], *q.Cells[i], wat + "cell " + std::to_string(i) + " ");
                if (!r.empty()) return r;
            }
        }
    }
    return "";
}

}  // namespace levels_test
