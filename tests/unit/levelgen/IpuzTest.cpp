// .ipuz in and out: every shipped list survives export and import unchanged, foreign grids are
// read into the game's layout, and what the model cannot hold is refused with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/Data/StaticData/Nrbf/LevelIndex.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/LevelGen/Ipuz.h"
#include "game/LevelGen/LevelRules.h"

using namespace game;
using game::LevelGen::Ipuz;
using game::LevelGen::LevelRules;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<LevelData> Import(const std::string& text, std::string* error = nullptr) {
    std::string why;
    auto level = Ipuz::Import(text, "fallback", "", why);
    if (error) *error = why;
    return level;
}

// A small crossword in .ipuz: КОТ across, КИТ down from the same cell, ТОК down from the Т.
//   К О Т
//   И # О
//   Т # К
std::string Small(const std::string& puzzle, const std::string& solution, const std::string& extra = "") {
    return R"({"version":"http://ipuz.org/v2","kind":["http://ipuz.org/crossword#1"],"title":"Мини",)"
           R"("dimensions":{"width":3,"height":3},"puzzle":)" +
           puzzle + R"(,"solution":)" + solution +
           R"(,"clues":{"Across":[[1,"Мурлыка"]],"Down":[[1,"Морской великан"],[2,"Электричество в проводах"]]})" +
           extra + "}";
}
const std::string kPuzzle = R"([[1,0,2],[0,"#",0],[0,"#",0]])";
const std::string kSolution = R"([["К","О","Т"],["И","#","О"],["Т","#","К"]])";

}  // namespace

TEST(Ipuz, EveryShippedListComesBackByteForByte) {
    int lists = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(CROSSWORD_SOURCE_DIR) / "resources")) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("LevelData.bytes")) continue;
        SCOPED_TRACE(name);
        ++lists;
        const auto bytes = ReadBytes(entry.path());
        std::string error;
        auto levels = LevelListReader::TryRead(bytes, error);
        ASSERT_TRUE(levels) << error;
        std::vector<std::shared_ptr<LevelData>> back;
        for (const auto& level : *levels) {
            auto again = Ipuz::Import(Ipuz::ToText(Ipuz::Export(*level)), "", "", error);
            ASSERT_TRUE(again) << level->LevelName << ": " << error;
            back.push_back(again);
        }
        // Written again in the file's own layout: level by level with an index, or whole.
        LevelListWriter::Options layout;
        layout.Indexed = bytes.size() >= Nrbf::kIndexFooter &&
                         Nrbf::LevelIndex::Start(std::span(bytes).last(Nrbf::kIndexFooter), bytes.size()).has_value();
        EXPECT_EQ(LevelListWriter::Write(back, layout), bytes);
    }
    EXPECT_GE(lists, 19);
}

TEST(Ipuz, ReadsAForeignGridIntoTheGamesLayout) {
    // Small letters and Ё, numbers as strings, cells as objects, omitted cells, a margin of
    // blocks, clues as objects: all read as the game lays a level out.
    const std::string puzzle = R"([["#","#","#","#"],[null,{"cell":"1"},0,{"cell":2,"style":{"shapebg":"circle"}}],)"
                               R"([null,0,"#",0],[null,0,"#",0]])";
    const std::string solution = R"([["#","#","#","#"],[null,"к","о","т"],[null,"и","#","ё"],[null,{"value":"т"},"#","к"]])";
    const std::string text =
        R"({"version":"http://ipuz.org/v2","kind":["http://ipuz.org/crossword#1"],)"
        R"("dimensions":{"width":4,"height":4},"puzzle":)" +
        puzzle + R"(,"solution":)" + solution +
        R"(,"clues":{"Across":[{"number":1,"clue":"Мурлыка"}],"Down":[{"number":"1","clue":"Великан"},[2,"Ток"]]}})";
    std::string error;
    auto level = Ipuz::Import(text, "Из файла", "Classic", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->LevelName, "Из файла");  // no title: the fallback name
    EXPECT_EQ(level->CategoryName, "Classic");
    ASSERT_EQ(level->Words.size(), 3u);
    EXPECT_EQ(level->Words[0]->Word, "КОТ");
    EXPECT_EQ(level->Words[1]->Word, "КИТ");  // across before down of the same number
    EXPECT_EQ(level->Words[2]->Word, "ТЕК");  // Ё read as Е
    EXPECT_EQ(level->Words[2]->Description, "Ток");
    EXPECT_EQ(level->Words[2]->Number, 2);
    EXPECT_EQ(level->Words[0]->Cells[0]->Position().x, 0);  // the margin and omitted column go
    EXPECT_EQ(level->Words[0]->Cells[0]->Position().y, 0);
    EXPECT_EQ(level->Words[1]->Cells[2]->Position().y, -2);
    EXPECT_EQ(level->Words[0]->Cells[0].get(), level->Words[1]->Cells[0].get());  // one shared cell
    EXPECT_EQ(level->CellsWithLetter.size(), 7u);
    EXPECT_TRUE(LevelRules::Faults(*level, {}).empty());
}

TEST(Ipuz, RefusesWhatTheGameCannotHoldAndSaysWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::string base = Small(kPuzzle, kSolution);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = base;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const Case cases[] = {
        {"not JSON", "{\"kind\":", "not JSON"},
        {"not an object", "[1,2]", "not an ipuz document"},
        {"another kind of puzzle", replaced("crossword#1", "sudoku#1"), "not a crossword"},
        {"diagramless", replaced("crossword#1", "crossword/diagramless#1"), "diagramless"},
        {"too large", replaced("\"width\":3", "\"width\":900"), "dimensions"},
        {"rows of the wrong size", replaced("[0,\"#\",0],[0,\"#\",0]]", "[0,\"#\",0]]"), "no \"puzzle\" grid"},
        {"no solution", replaced(",\"solution\":" + kSolution, ""), "no \"solution\""},
        {"barred", replaced("[[1,0,2]", "[[{\"cell\":1,\"style\":{\"barred\":\"R\"}},0,2]"), "barred grid"},
        {"rebus", replaced("[[\"К\"", "[[\"КО\""), "a rebus cell at row 1, column 1"},
        {"a Latin letter", replaced("[[\"К\"", "[[\"K\""), "\"K\" at row 1, column 1 is not on the game's keyboard"},
        {"a letter cell without a letter", replaced("[[\"К\"", "[[\"#\""), "no letter in the solution at row 1"},
        {"a clue with no word", replaced("[2,\"Электричество в проводах\"]", "[5,\"Лишний\"]"), "Down clue 5 starts no down word"},
        {"a clue given twice", replaced("[[1,\"Мурлыка\"]]", "[[1,\"Мурлыка\"],[1,\"Кот\"]]"), "given twice"},
        {"a diagonal direction", replaced("\"Down\":", "\"Diagonal\":"), "direction \"Diagonal\""},
        {"an unnumbered clue", replaced("[[1,\"Мурлыка\"]]", "[\"Мурлыка\"]"), "unnumbered"},
        {"an unknown cell", replaced("[[1,0,2]", "[[true,0,2]"), "unknown kind at row 1, column 1"},
    };
    ASSERT_TRUE(Import(base)) << "the base case must import";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(Import(c.text, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Ipuz, AGridThatBreaksALevelRuleImportsAndTheRulesNameTheFault) {
    // A run of two letters with no clue: imported (a level maker fixes it), flagged by the rules.
    auto level = Import(Small(R"([[1,0,2],[0,"#",0],[3,0,0]])", R"([["К","О","Т"],["И","#","О"],["Т","Ы","К"]])"));
    ASSERT_TRUE(level);
    const auto faults = LevelRules::Faults(*level, {});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.front(), "ТЫК: empty or broken clue");
}
