#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/Data/StaticData/Nrbf/LevelIndex.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/LevelGen/LibraryBuilder.h"
#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/LibraryStats.h"
#include "tests/support/TempDir.h"

using namespace game;
using namespace game::LevelGen;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LevelList ReadList(const fs::path& file) {
    const auto text = ReadText(file);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string error;
    return LevelListReader::TryRead(bytes, error);
}

// The list ends with the index of its levels (written level by level).
bool Indexed(const fs::path& file) {
    const auto text = ReadText(file);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return bytes.size() >= Nrbf::kIndexFooter &&
           Nrbf::LevelIndex::Start(std::span(bytes).last(Nrbf::kIndexFooter), bytes.size()).has_value();
}

class LibraryBuilderTest : public ::testing::Test {
protected:
    LibraryBuilder::Options Small(const fs::path& out, int classic) const {
        LibraryBuilder::Options o;
        o.Banks = fs::path(CROSSWORD_SOURCE_DIR) / "content/banks";
        o.Figures = fs::path(CROSSWORD_SOURCE_DIR) / "content/figures";
        o.Out = out;
        o.ClassicCount = classic;
        o.FiguredCount = 2;
        o.ThemeCount = 1;
        o.Only = {"Classic", "Figured", "Space"};
        o.FigureCandidates = 1;  // the first good figure layout is enough here
        return o;
    }
    testsupport::TempDir tmp{"levelgen"};
    const fs::path& root = tmp.path();
};

}  // namespace

TEST_F(LibraryBuilderTest, WritesListsAndCountsThenExtendsWithoutTouchingShippedLevels) {
    std::vector<LibraryBuilder::ListReport> reports;
    std::string error;
    ASSERT_TRUE(LibraryBuilder::Build(Small(root / "a", 2), reports, error)) << error;
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].Added, 2);

    auto classic = ReadList(root / "a/ClassicLevelData.bytes");
    ASSERT_TRUE(classic);
    ASSERT_EQ(classic->size(), 2u);
    EXPECT_EQ((*classic)[0]->LevelName, "Кроссворд 1");
    EXPECT_EQ((*classic)[1]->CategoryName, "Classic");
    EXPECT_EQ(ReadText(root / "a/CrosswordData/Classic/count/count.txt"), "2\n");
    auto figured = ReadList(root / "a/FiguredLevelData.bytes");
    ASSERT_TRUE(figured);
    ASSERT_EQ(figured->size(), 2u);
    EXPECT_EQ((*figured)[0]->LevelName, "Сердце 1");  // the figures take turns, by their order
    EXPECT_EQ((*figured)[1]->LevelName, "Звезда 1");
    auto space = ReadList(root / "a/SpaceLevelData.bytes");
    ASSERT_TRUE(space);
    EXPECT_EQ((*space)[0]->LevelName, "Космос 1");
    EXPECT_FALSE(fs::exists(root / "a/MathLevelData.bytes"));  // not asked for

    // Extending keeps the two shipped levels byte for byte and lands where a fresh build lands.
    const auto before = ReadText(root / "a/FiguredLevelData.bytes");
    ASSERT_TRUE(LibraryBuilder::Build(Small(root / "a", 4), reports, error)) << error;
    EXPECT_EQ(reports[0].Kept, 2);
    EXPECT_EQ(reports[0].Added, 2);
    EXPECT_EQ(reports[1].Added, 0);
    EXPECT_EQ(ReadText(root / "a/FiguredLevelData.bytes"), before);
    auto extended = ReadList(root / "a/ClassicLevelData.bytes");
    ASSERT_TRUE(extended);
    ASSERT_EQ(extended->size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*extended)[i]->LevelName, (*classic)[i]->LevelName);
        ASSERT_EQ((*extended)[i]->Words.size(), (*classic)[i]->Words.size());
        for (std::size_t w = 0; w < (*classic)[i]->Words.size(); ++w)
            EXPECT_EQ((*extended)[i]->Words[w]->Word, (*classic)[i]->Words[w]->Word);
    }
    auto fresh = Small(root / "b", 4);
    fresh.Only = {"Classic"};
    ASSERT_TRUE(LibraryBuilder::Build(fresh, reports, error)) << error;
    EXPECT_EQ(ReadText(root / "b/ClassicLevelData.bytes"), ReadText(root / "a/ClassicLevelData.bytes"));
    EXPECT_EQ(ReadText(root / "a/CrosswordData/Classic/count/count.txt"), "4\n");

    // Lists are written indexed unless asked to be whole; both hold the same levels.
    EXPECT_TRUE(Indexed(root / "a/ClassicLevelData.bytes"));
    EXPECT_TRUE(Indexed(root / "a/SpaceLevelData.bytes"));
    fresh.Out = root / "w";
    fresh.Indexed = false;
    ASSERT_TRUE(LibraryBuilder::Build(fresh, reports, error)) << error;
    EXPECT_FALSE(Indexed(root / "w/ClassicLevelData.bytes"));
    auto whole = ReadList(root / "w/ClassicLevelData.bytes");
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->size(), extended->size());
    for (std::size_t i = 0; i < whole->size(); ++i)
        EXPECT_EQ((*whole)[i]->LevelName, (*extended)[i]->LevelName);
}

TEST_F(LibraryBuilderTest, RefusesToOverwriteALevelFileItCannotRead) {
    fs::create_directories(root / "c");
    { std::ofstream(root / "c/SpaceLevelData.bytes") << "not a level list"; }
    std::vector<LibraryBuilder::ListReport> reports;
    std::string error;
    EXPECT_FALSE(LibraryBuilder::Build(Small(root / "c", 1), reports, error));
    EXPECT_NE(error.find("SpaceLevelData.bytes"), std::string::npos) << error;
    EXPECT_EQ(ReadText(root / "c/SpaceLevelData.bytes"), "not a level list");
    EXPECT_FALSE(fs::exists(root / "c/ClassicLevelData.bytes"));
}

TEST_F(LibraryBuilderTest, RefusesUnknownListsAndMissingBanks) {
    std::vector<LibraryBuilder::ListReport> reports;
    std::string error;
    auto options = Small(root / "d", 1);
    options.Only = {"Poetry"};
    EXPECT_FALSE(LibraryBuilder::Build(options, reports, error));
    EXPECT_NE(error.find("Poetry"), std::string::npos);
    options = Small(root / "d", 1);
    options.Banks = root / "no-banks";
    EXPECT_FALSE(LibraryBuilder::Build(options, reports, error));
    EXPECT_NE(error.find("General"), std::string::npos) << error;
}

// A bank just large enough that the list must come back to answers: it does so only 26 levels
// later, with the other clue, under a tenth of the slots, and no clue names another answer.
// The words are made up (letters of a small alphabet, so they cross readily; the clues use no
// run of those letters), which keeps the test independent of the shipped banks.
TEST_F(LibraryBuilderTest, RepeatsAnswersOnlyLateRarelyAndWithAnotherClue) {
    const std::u32string letters = U"АЕИОКЛМНРСТ";
    std::uint64_t x = 12345;
    auto next = [&] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return x >> 33;
    };
    std::set<std::string> seen;
    fs::create_directories(root / "banks");
    {
        std::ofstream out(root / "banks/General.tsv");
        out << "# made-up words\n";
        for (int i = 0; seen.size() < 520;) {
            std::u32string word;
            const auto length = 3 + next() % 5;
            for (std::uint64_t k = 0; k < length; ++k) word += letters[next() % letters.size()];
            const std::string answer = Alphabet::Encode(word);
            if (!seen.insert(answer).second) continue;
            out << answer << "\t2\tdef\tЗагадка " << i << "\n";
            out << answer << "\t3\tplay\tЗагадка " << i << " (б)\n";
            ++i;
        }
    }
    auto options = Small(root / "e", 34);
    options.Banks = root / "banks";
    options.Only = {"Classic"};
    std::vector<LibraryBuilder::ListReport> reports;
    std::string error;
    ASSERT_TRUE(LibraryBuilder::Build(options, reports, error)) << error;
    auto levels = ReadList(root / "e/ClassicLevelData.bytes");
    ASSERT_TRUE(levels);
    ClueIndex clues;
    clues.Add(WordBank::LoadNamed(root / "banks", "General"));
    const auto stats = ListStats::Of("Classic", *levels, clues);
    EXPECT_GT(stats.Repeats, 0);
    EXPECT_LE(stats.RepeatShare, 0.10);
    EXPECT_GT(stats.MinRepeatGap, 25);
    EXPECT_EQ(stats.SameClueRepeats, 0);
    EXPECT_EQ(stats.NamingLevels, 0);
    EXPECT_EQ(stats.UnknownClues, 0);
    EXPECT_GT(stats.LastFifth.MeanDifficulty, stats.FirstFifth.MeanDifficulty);
}
