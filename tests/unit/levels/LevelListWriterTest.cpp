#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Data/StaticData/Nrbf/LevelIndex.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "tests/unit/levels/LevelTestSupport.h"

using namespace game;
using namespace levels_test;

namespace {

using Levels = std::vector<std::shared_ptr<LevelData>>;

std::shared_ptr<LevelData> Level(const std::string& name, const std::string& category) {
    auto level = std::make_shared<LevelData>(name);
    level->CategoryName = category;
    return level;
}

// A two-word level whose texts need escaping in JSON and C, with letters of one, two and
// three UTF-8 bytes and a clue longer than 127 bytes.
std::shared_ptr<LevelData> AwkwardLevel() {
    auto level = Level("say \"hi\" \\ back\\slash", "Cat\\\"egory");
    auto across = std::make_shared<WordData>("A\"Я€");
    across->Description = std::string(200, 'x') + " \"quoted\" \\n not a newline";
    across->Number = 7;
    auto down = std::make_shared<WordData>("\\Z");
    down->Number = -3;
    const char16_t letters[] = {u'A', u'"', u'Я', u'€'};
    for (int i = 0; i < 4; ++i) {
        auto cell = std::make_shared<CellWithLetter>(letters[i], platform::Vec2Int{i - 1, 2});
        cell->AcrossWordData = across.get();
        across->Cells.push_back(cell);
        level->CellsWithLetter.push_back(cell);
    }
    level->CellsWithLetter[0]->Number = 7;
    level->CellsWithLetter[1]->IsOpen = true;
    level->CellsWithLetter[2]->isComplete = true;
    auto below = std::make_shared<CellWithLetter>(u'Z', platform::Vec2Int{-1, 1});
    below->DownWordData = down.get();
    level->CellsWithLetter[0]->DownWordData = down.get();
    down->Cells = {level->CellsWithLetter[0], below};
    level->CellsWithLetter.push_back(below);
    level->Words = {down, across};
    return level;
}

}  // namespace

TEST(LevelListWriter, WrittenListsReadBackEqual) {
    Levels many;
    for (int i = 0; i < 600; ++i) many.push_back(Level("L" + std::to_string(i), "Classic"));  // tail of 424 nulls
    struct Case {
        const char* what;
        Levels levels;
        LevelListWriter::Options options;
    } cases[] = {
        {"Classic fixture", *ParseSource(DataPath("ClassicLevelData.txt")), {}},
        {"Space fixture, its own names", *ParseSource(DataPath("SpaceLevelData.txt")), {"Kross.Core", "WordGrid"}},
        {"quotes, backslashes, long clue", {AwkwardLevel(), Level("", "")}, {}},
        {"empty list", {}, {}},
        {"600 levels", many, {}},
    };
    for (const Case& c : cases) {
        for (bool indexed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (indexed ? ", indexed" : ""));
            LevelListWriter::Options options = c.options;
            options.Indexed = indexed;
            const auto bytes = LevelListWriter::Write(c.levels, options);
            std::string error;
            LevelList back = LevelListReader::TryRead(bytes, error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(Diff(c.levels, *back), "");
            if (!indexed) continue;
            // Level by level, through the index after the stream.
            std::span<const std::uint8_t> all(bytes);
            auto start = Nrbf::LevelIndex::Start(all.last(Nrbf::kIndexFooter), all.size());
            ASSERT_TRUE(start);
            auto index = Nrbf::LevelIndex::Parse(all.subspan(*start, all.size() - Nrbf::kIndexFooter - *start), *start,
                                                 error);
            ASSERT_TRUE(index) << error;
            std::vector<std::shared_ptr<LevelData>> levels;
            for (const auto& e : index->entries) {
                levels.push_back(LevelListReader::TryReadLevel(all.subspan(e.offset, e.length), e.id, error));
                ASSERT_TRUE(levels.back()) << error;
                EXPECT_EQ(e.LevelName, levels.back()->LevelName);
                EXPECT_EQ(e.wordCount, levels.back()->Words.size());
            }
            EXPECT_EQ(Diff(c.levels, levels), "");
        }
    }
}

TEST(LevelListWriter, LaysOutRecordsAsTheFixtures) {
    // The Space fixture re-written under its own type names differs from the original only
    // in object ids: same records, same order, same lengths.
    auto original = ReadBytes(DataPath("SpaceLevelData"));
    auto written = LevelListWriter::Write(*ParseSource(DataPath("SpaceLevelData.txt")), {"Kross.Core", "WordGrid"});
    EXPECT_EQ(written.size(), original.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < std::min(written.size(), original.size()); ++i) differing += written[i] != original[i];
    EXPECT_LT(differing, original.size() / 10);
}

TEST(LevelListWriter, RefusesWhatTheFormatCannotHold) {
    auto level = AwkwardLevel();
    level->CellsWithLetter[0]->Letter = u'\xd800';
    EXPECT_THROW(LevelListWriter::Write({level}), std::invalid_argument);
    EXPECT_THROW(LevelListWriter::Write({nullptr}), std::invalid_argument);
}
