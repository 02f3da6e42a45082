#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/CrosswordGrid.h"
#include "game/LevelGen/LevelBuilder.h"
#include "game/LevelGen/LevelRules.h"

using namespace game::LevelGen;

namespace {

BankEntry E(const char* answer, const char* clue) { return {answer, clue, Alphabet::ToLetters(answer).value()}; }

}  // namespace

TEST(LevelBuilderTest, NumbersPositionsAndSharesCellsAsTheBoardExpects) {
    const std::vector<BankEntry> entries{E("КОРОВА", "Даёт молоко"), E("СКОТ", "Домашние животные"),
                                         E("ВАЗА", "Сосуд для цветов"), E("ТИР", "Место для стрельбы")};
    CrosswordGrid g(9, 9);
    g.Place({0, 1, 4, Direction::Across}, entries[0].Letters);
    g.Place({1, 1, 3, Direction::Down}, entries[1].Letters);
    g.Place({2, 6, 3, Direction::Down}, entries[2].Letters);
    g.Place({3, 1, 6, Direction::Across}, entries[3].Letters);

    auto level = LevelBuilder::Build(g, entries, "Кроссворд 1", "Classic");
    EXPECT_EQ(level->LevelName, "Кроссворд 1");
    EXPECT_EQ(level->CategoryName, "Classic");

    // Reading order of the starting cells: СКОТ and ВАЗА on the top row, then КОРОВА, ТИР.
    std::vector<std::pair<std::string, int>> words;
    for (const auto& w : level->Words) words.emplace_back(w->Word, w->Number);
    EXPECT_EQ(words, (std::vector<std::pair<std::string, int>>{{"СКОТ", 1}, {"ВАЗА", 2}, {"КОРОВА", 3}, {"ТИР", 4}}));
    EXPECT_EQ(level->Words[2]->Description, "Даёт молоко");

    // Leftmost column at X 0, top row at Y 0, rows going down to negative Y; cells in the
    // order the words reach them.
    std::vector<std::tuple<int, int, int>> cells;  // x, y, number
    for (const auto& c : level->CellsWithLetter) cells.emplace_back(c->Position().x, c->Position().y, c->Number);
    const std::vector<std::tuple<int, int, int>> expected{
        {0, 0, 1},  {0, -1, 3}, {0, -2, 0},  {0, -3, 4},  {5, 0, 2},  {5, -1, 0}, {5, -2, 0},
        {5, -3, 0}, {1, -1, 0}, {2, -1, 0}, {3, -1, 0}, {4, -1, 0}, {1, -3, 0}, {2, -3, 0}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(level->CellsWithLetter[0]->Letter, u'С');

    // One object per cell, seen through both words that pass through it.
    const auto& cow = *level->Words[2];
    const auto& cattle = *level->Words[0];
    EXPECT_EQ(cow.Cells[0], cattle.Cells[1]);
    EXPECT_EQ(cow.Cells[0]->AcrossWordData, &cow);
    EXPECT_EQ(cow.Cells[0]->DownWordData, &cattle);
    EXPECT_EQ(cow.Cells[1]->DownWordData, nullptr);
    for (const auto& c : level->CellsWithLetter) {
        EXPECT_FALSE(c->IsOpen);
        EXPECT_FALSE(c->isComplete);
    }
}

TEST(LevelBuilderTest, AnAcrossAndADownWordStartingTogetherShareOneNumber) {
    const std::vector<BankEntry> entries{E("КОТ", "Мурлыка"), E("КИТ", "Морской великан")};
    CrosswordGrid g(5, 5);
    g.Place({1, 2, 1, Direction::Down}, entries[1].Letters);
    g.Place({0, 2, 1, Direction::Across}, entries[0].Letters);
    auto level = LevelBuilder::Build(g, entries, "x", "Classic");
    ASSERT_EQ(level->Words.size(), 2u);
    EXPECT_EQ(level->Words[0]->Word, "КОТ");  // the across word first
    EXPECT_EQ(level->Words[0]->Number, 1);
    EXPECT_EQ(level->Words[1]->Number, 1);
    EXPECT_EQ(level->CellsWithLetter.size(), 5u);
    EXPECT_EQ(level->CellsWithLetter[0]->Number, 1);
}

namespace {

// The level of the first test: СКОТ 1, ВАЗА 2 down, КОРОВА 3, ТИР 4 across.
std::shared_ptr<game::LevelData> FourWords() {
    const std::vector<BankEntry> entries{E("КОРОВА", "Даёт молоко"), E("СКОТ", "Домашние животные"),
                                         E("ВАЗА", "Сосуд для цветов"), E("ТИР", "Место для стрельбы")};
    CrosswordGrid g(9, 9);
    g.Place({0, 1, 4, Direction::Across}, entries[0].Letters);
    g.Place({1, 1, 3, Direction::Down}, entries[1].Letters);
    g.Place({2, 6, 3, Direction::Down}, entries[2].Letters);
    g.Place({3, 1, 6, Direction::Across}, entries[3].Letters);
    return LevelBuilder::Build(g, entries, "Кроссворд 1", "Classic");
}

}  // namespace

// Every rule a level must keep, each broken on its own in a copy of a level that keeps them
// all; the fault names it. Edge values that must pass: a three-letter answer (ТИР), a clue of
// exactly 120 characters, a word count at both ends of its limits.
TEST(LevelRulesTest, EachBrokenRuleIsNamedAndEdgeValuesPass) {
    using game::LevelGen::LevelRules;
    using game::LevelData;
    ASSERT_TRUE(LevelRules::Faults(*FourWords(), {}).empty());
    EXPECT_TRUE(LevelRules::Faults(*FourWords(), {4, 4}).empty()) << "exactly the minimum and the maximum";
    {
        auto level = FourWords();
        level->Words[0]->Description = std::string(119, 'x') + "ё";  // 120 characters in 121 bytes
        EXPECT_TRUE(LevelRules::Faults(*level, {}).empty()) << "a clue of 120 characters";
    }
    auto cellAt = [](LevelData& l, int x, int y) {
        for (auto& c : l.CellsWithLetter)
            if (c->Position().x == x && c->Position().y == y) return c;
        return std::shared_ptr<game::CellWithLetter>();
    };
    struct Case {
        const char* what;
        std::function<void(LevelData&)> breakIt;
        game::LevelGen::LevelRules::Limits limits;
        const char* fault;
    };
    const Case cases[] = {
        {"too few words", [](LevelData&) {}, {5, 10}, "4 words, outside 5..10"},
        {"too many words", [](LevelData&) {}, {1, 3}, "4 words, outside 1..3"},
        {"a letter off the keyboard", [&](LevelData& l) { cellAt(l, 0, 0)->Letter = u'Ё'; }, {}, "a letter off the keyboard"},
        {"a cell that starts complete", [&](LevelData& l) { cellAt(l, 0, 0)->isComplete = true; }, {}, "a cell starts complete"},
        {"two cells in one place", [&](LevelData& l) { cellAt(l, 5, -3)->SetPosition({5, -2}); }, {}, "two cells at 5,-2"},
        {"a word that does not spell its answer", [&](LevelData& l) { cellAt(l, 5, -2)->Letter = u'Я'; }, {}, "ВАЗА: cells spell ВАЯА"},
        {"an answer twice", [](LevelData& l) { l.Words[3]->Word = "СКОТ"; }, {}, "СКОТ twice in the level"},
        {"a cell that does not point back", [&](LevelData& l) { cellAt(l, 1, -1)->AcrossWordData = nullptr; }, {},
         "КОРОВА: a cell does not point back at its word"},
        {"a stray run after a word's end", [&](LevelData& l) {
             // A letter right after ТИР's last letter: ТИР and it make a run of four.
             l.CellsWithLetter.push_back(std::make_shared<game::CellWithLetter>(u'Ы', platform::Vec2Int{3, -3}));
         }, {}, "a run of 4 letters at 0,-3 that is no word"},
        {"a word number out of reading order", [](LevelData& l) { l.Words[0]->Number = 7; }, {}, "СКОТ numbered 7, expected 1"},
        {"a cell showing a wrong number", [&](LevelData& l) { cellAt(l, 0, -2)->Number = 2; }, {}, "a cell shows a wrong number"},
        {"not placed at X 0", [](LevelData& l) {
             for (auto& c : l.CellsWithLetter) c->SetPosition({c->Position().x + 1, c->Position().y});
         }, {}, "not placed with the leftmost column at X 0"},
        {"an empty clue", [](LevelData& l) { l.Words[1]->Description.clear(); }, {}, "ВАЗА: empty or broken clue"},
        {"a clue of 121 characters", [](LevelData& l) { l.Words[1]->Description = std::string(121, 'x'); }, {},
         "ВАЗА: clue longer than 120 characters"},
        {"a clue holding the answer in another case", [](LevelData& l) { l.Words[3]->Description = "Стрелковый тир"; }, {},
         "ТИР: the clue contains the answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto level = FourWords();
        c.breakIt(*level);
        const auto faults = LevelRules::Faults(*level, c.limits);
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
            << "expected \"" << c.fault << "\", got: " << (faults.empty() ? "(none)" : faults.front());
    }
}
