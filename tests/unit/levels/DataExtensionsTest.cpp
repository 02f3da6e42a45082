#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Data/DataExtensions.h"
#include "tests/unit/levels/LevelTestSupport.h"

using namespace game;
using namespace levels_test;

TEST(DataExtensions, NextAndPreviousCell) {
    CellList cells;
    for (int i = 0; i < 3; ++i) cells.push_back(std::make_shared<CellWithLetter>(u'А', platform::Vec2Int{i, 0}));
    auto stranger = std::make_shared<CellWithLetter>();
    struct Case {
        std::shared_ptr<CellWithLetter> current, next, previous;
    } cases[] = {
        {cells[0], cells[1], cells[0]},  // the first cell stays first going back
        {cells[1], cells[2], cells[0]},
        {cells[2], cells[2], cells[1]},  // the cursor stays on the last cell
        {stranger, cells[0], cells[0]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtensions::GetNextCell(cells, c.current), c.next);
        EXPECT_EQ(DataExtensions::GetPreviousCell(cells, c.current), c.previous);
    }
    EXPECT_EQ(DataExtensions::GetNextCell({}, stranger), nullptr);
}

TEST(WordData, EqualityByTextOrderingByNumber) {
    WordData a("ТОК"), b("ТОК"), c("КОТ");
    a.Number = 1;
    b.Number = 3;
    c.Number = 1;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(static_cast<const WordData*>(nullptr)));
    CellWithLetter cell;
    EXPECT_FALSE(a.Equals(&cell));
    EXPECT_EQ(a.CompareTo(&b), -1);
    EXPECT_EQ(b.CompareTo(&a), 1);
    EXPECT_EQ(a.CompareTo(&c), 0);
    EXPECT_EQ(a.CompareTo(&cell), 0);  // not a word
    // Removing by equality removes the first word with that text.
    std::vector<WordData> words{b, c, a};
    words.erase(std::find(words.begin(), words.end(), a));
    EXPECT_EQ(words[0].Number, 1);
}

TEST(DataExtensions, JsonFormIsFiniteOrderedAndReadsBack) {
    auto levels = ParseSource(DataPath("ClassicLevelData.txt"));
    LevelData& level = *(*levels)[0];
    level.LevelName = "a \"quoted\" \\ name";
    level.Words[0]->Description = "clue with \"quotes\" and \\backslash\\";
    auto keys = [](const nlohmann::ordered_json& j) {
        std::vector<std::string> k;
        for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
        return k;
    };
    auto j = nlohmann::ordered_json::parse(DataExtensions::ToJson(level));
    EXPECT_EQ(keys(j), (std::vector<std::string>{"LevelName", "CategoryName", "CellsWithLetter", "Words"}));
    EXPECT_EQ(keys(j["Words"][0]), (std::vector<std::string>{"Word", "Description", "Cells", "Number"}));
    EXPECT_EQ(keys(j["Words"][0]["Cells"][0]), (std::vector<std::string>{"AcrossWordData", "DownWordData", "Letter",
                                                                          "Number", "IsOpen", "isComplete"}));
    EXPECT_EQ(j["Words"][0]["Cells"][0]["DownWordData"]["Word"], "КИТ");
    EXPECT_EQ(j["Words"][0]["Cells"][0]["Letter"], "К");

    auto back = DataExtensions::LevelFromJson(DataExtensions::ToJson(level));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LevelName, level.LevelName);
    EXPECT_EQ(back->CategoryName, "Classic");
    ASSERT_EQ(back->Words.size(), level.Words.size());
    EXPECT_EQ(back->Words[0]->Description, level.Words[0]->Description);
    EXPECT_EQ(back->Words[0]->Cells[0]->DownWordData, back->Words[1].get());
    EXPECT_EQ(back->CellsWithLetter[1]->IsOpen, true);

    auto words = DataExtensions::WordsFromJson(DataExtensions::ToJson(level.Words));
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), 4u);
    EXPECT_EQ((*words)[3]->Word, "ТИР");

    for (const char* bad : {"", "{", "[1,2", "\"text\"", "[]"}) EXPECT_FALSE(DataExtensions::LevelFromJson(bad)) << bad;
    EXPECT_FALSE(DataExtensions::WordsFromJson("{}"));
}
