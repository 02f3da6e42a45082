#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/CrosswordGrid.h"
#include "game/LevelGen/LevelBuilder.h"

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
