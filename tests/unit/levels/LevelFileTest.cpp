#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelFile.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "platform/core/Log.h"
#include "tests/unit/levels/LevelTestSupport.h"

using namespace game;
using namespace levels_test;
namespace fs = std::filesystem;

namespace {

using Levels = std::vector<std::shared_ptr<LevelData>>;

LevelListWriter::Options Indexed() {
    LevelListWriter::Options options;
    options.Indexed = true;
    return options;
}

// Reads stored parts from a LevelFile and counts how often; no previews.
class FileSource : public LevelSource {
public:
    explicit FileSource(std::shared_ptr<const LevelFile> file) : file(std::move(file)) {}
    void LoadParts(std::uint32_t index, const LevelData&, std::vector<std::shared_ptr<CellWithLetter>>& cells,
                   std::vector<std::shared_ptr<WordData>>& words) const override {
        ++reads;
        std::string error;
        if (auto level = file->ReadLevel(index, error)) {
            cells = level->CellsWithLetter.get();
            words = level->Words.get();
        } else {
            errors.push_back(error);
        }
    }
    std::shared_ptr<platform::Sprite> PreviewOf(const LevelData&) const override { return nullptr; }
    std::shared_ptr<const LevelFile> file;
    mutable int reads = 0;
    mutable std::vector<std::string> errors;
};

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("level-file-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::vector<std::uint8_t>& bytes, const std::string& name = "List") {
        fs::path file = dir / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    fs::path dir;
};

}  // namespace

TEST_F(LevelFileTest, AnIndexedFileReadsWholeAndLevelByLevelAsItsSource) {
    Levels source = *ParseSource(DataPath("ClassicLevelData.txt"));
    Levels doubled = source;
    doubled.push_back(source[0]);  // one level twice: one object twice
    for (const Levels* levels : {&source, &doubled}) {
        auto bytes = LevelListWriter::Write(*levels, Indexed());
        std::string error;
        LevelList whole = LevelListReader::TryRead(bytes, error);  // MS-NRBF readers stop at the end record
        ASSERT_TRUE(whole) << error;
        EXPECT_EQ(Diff(*levels, *whole), "");

        auto file = LevelFile::Open(Write(bytes), error);
        ASSERT_TRUE(file) << error;
        auto files = std::make_shared<FileSource>(file);
        LevelList lazy = file->Levels(files);
        ASSERT_EQ(lazy->size(), levels->size());
        for (std::size_t i = 0; i < lazy->size(); ++i) {
            EXPECT_EQ((*lazy)[i]->LevelName, (*levels)[i]->LevelName);  // names come without reading a level
            EXPECT_EQ((*lazy)[i]->WordCount(), (*levels)[i]->Words.size());  // so does the word count
            EXPECT_TRUE((*lazy)[i]->PartsStored());
        }
        EXPECT_EQ(files->reads, 0);
        EXPECT_EQ(Diff(*levels, *lazy), "");  // reading each level once, identity included
        EXPECT_EQ(files->reads, static_cast<int>(source.size()));
        EXPECT_TRUE(files->errors.empty());
    }
}

TEST_F(LevelFileTest, LevelsComeInOnceAndKeepTheirPlayStateUntilTheListIsLoadedAgain) {
    auto bytes = LevelListWriter::Write(*ParseSource(DataPath("ClassicLevelData.txt")), Indexed());
    std::string error;
    auto file = LevelFile::Open(Write(bytes), error);
    ASSERT_TRUE(file) << error;
    auto files = std::make_shared<FileSource>(file);
    LevelList first = file->Levels(files);
    LevelData& level = *(*first)[1];
    std::shared_ptr<CellWithLetter> cell = level.Words[0]->Cells[0];  // the words bring the cells too
    EXPECT_FALSE(level.PartsStored());
    cell->IsOpen = true;
    EXPECT_EQ(level.CellsWithLetter[0], cell);
    EXPECT_TRUE(level.CellsWithLetter[0]->IsOpen);
    EXPECT_EQ(cell->AcrossWordData ? cell->AcrossWordData : cell->DownWordData, level.Words[0].get());
    EXPECT_EQ(files->reads, 1);

    LevelList second = file->Levels(files);  // another load: other objects, none of the play state
    EXPECT_NE((*second)[1], (*first)[1]);
    EXPECT_NE((*second)[1]->CellsWithLetter[0], cell);
    EXPECT_FALSE((*second)[1]->CellsWithLetter[0]->IsOpen);
    EXPECT_EQ(files->reads, 2);
    // A level nothing was brought into is just what a fresh load makes: it is taken over, and
    // a long list loads again without making its levels anew. Not so with another source.
    EXPECT_EQ((*second)[0], (*first)[0]);
    EXPECT_TRUE((*second)[0]->Untouched());
    LevelList third = file->Levels(std::make_shared<FileSource>(file));
    EXPECT_NE((*third)[0], (*second)[0]);

    LevelData copy = level;  // a copy holds the same objects
    EXPECT_EQ(copy.CellsWithLetter[0], cell);
}

TEST_F(LevelFileTest, FilesWithoutAWellFormedIndexAreReadWholeAndABrokenLevelComesInEmpty) {
    std::string error;
    // A stream without an index: no index, no complaint.
    EXPECT_FALSE(LevelFile::Open(Write(ReadBytes(DataPath("ClassicLevelData"))), error));
    EXPECT_EQ(error, "");

    Levels source = *ParseSource(DataPath("ClassicLevelData.txt"));
    const auto bytes = LevelListWriter::Write(source, Indexed());
    const std::size_t end = bytes.size();
    auto damaged = [&](std::size_t at, std::uint8_t value) {
        auto copy = bytes;
        copy[at] = value;
        return copy;
    };
    auto start = static_cast<std::size_t>(bytes[end - 8] | bytes[end - 7] << 8 | bytes[end - 6] << 16);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool complains;
    } cases[] = {
        {"footer mark", damaged(end - 1, 'Y'), false},
        {"footer points past the file", damaged(end - 5, 0x7f), false},
        {"index mark", damaged(start, 'X'), true},
        {"index version", damaged(start + 4, 9), true},
        {"level count", damaged(start + 8, 0xff), true},
        {"a level's length", damaged(start + 19, 0x7f), true},
        {"cut after the footer's start", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LevelFile::Open(Write(c.bytes), error));
        EXPECT_EQ(!error.empty(), c.complains) << error;
    }

    // A level whose records are damaged: the others read, that one comes in empty.
    auto broken = bytes;
    auto file = LevelFile::Open(Write(bytes), error);
    ASSERT_TRUE(file) << error;
    const Nrbf::LevelIndexEntry& e = file->Entries()[1];
    for (std::uint32_t k = 0; k < 16; ++k) broken[e.offset + k] = 0xee;
    file = LevelFile::Open(Write(broken), error);
    ASSERT_TRUE(file) << error;
    auto files = std::make_shared<FileSource>(file);
    LevelList lazy = file->Levels(files);
    EXPECT_EQ((*lazy)[0]->Words.size(), source[0]->Words.size());
    EXPECT_TRUE((*lazy)[1]->Words.empty());
    EXPECT_TRUE((*lazy)[1]->CellsWithLetter.empty());
    ASSERT_EQ(files->errors.size(), 1u);
    EXPECT_NE(files->errors[0], "");

    fs::remove(dir / "List");  // the file gone after opening: the level says so
    EXPECT_FALSE(file->ReadLevel(0, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(LevelFileTest, AnIndexedFileKeepsEachLevelsObjectsToItself) {
    Levels source = *ParseSource(DataPath("ClassicLevelData.txt"));
    auto other = std::make_shared<LevelData>("Чужая");
    other->CellsWithLetter.push_back(source[0]->CellsWithLetter[0]);  // a cell of another level
    Levels levels = {source[0], other};
    EXPECT_THROW(LevelListWriter::Write(levels, Indexed()), std::invalid_argument);
    EXPECT_NO_THROW(LevelListWriter::Write(levels));  // one stream may share them
}

TEST_F(LevelFileTest, ALevelFirstTouchedAfterItsListWasLoadedAgainAndDroppedReadsItsOwnCells) {
    Levels source = *ParseSource(DataPath("ClassicLevelData.txt"));
    ASSERT_GE(source.size(), 2u);
    Levels levels;
    for (int i = 0; i < 1000; ++i) levels.push_back(std::make_shared<LevelData>("Уровень " + std::to_string(i)));
    levels[700] = source[1];  // real levels among many empty ones
    levels[999] = source[0];
    std::string error;
    auto file = LevelFile::Open(Write(LevelListWriter::Write(levels, Indexed())), error);
    ASSERT_TRUE(file) << error;
    auto files = std::make_shared<FileSource>(file);

    LevelList list = file->Levels(files);
    ASSERT_EQ(list->size(), levels.size());
    for (std::size_t i = 0; i < list->size(); ++i) ASSERT_EQ((*list)[i]->LevelName, levels[i]->LevelName);
    std::shared_ptr<LevelData> kept = (*list)[700];
    std::weak_ptr<LevelData> neighbour = (*list)[701];
    LevelList again = file->Levels(files);  // an untouched level is taken over by the next load
    EXPECT_EQ((*again)[700], kept);
    list.reset();
    again.reset();
    EXPECT_TRUE(neighbour.expired());  // the kept level keeps no other level alive

    // Brought in only now, after its lists went: its own cells and words, read from the file.
    EXPECT_EQ(files->reads, 0);
    EXPECT_EQ(kept->LevelName, source[1]->LevelName);
    ASSERT_EQ(kept->Words.size(), source[1]->Words.size());
    for (std::size_t w = 0; w < kept->Words.size(); ++w) EXPECT_EQ(kept->Words[w]->Word, source[1]->Words[w]->Word);
    EXPECT_EQ(kept->CellsWithLetter.size(), source[1]->CellsWithLetter.size());
    EXPECT_EQ(files->reads, 1);
    EXPECT_TRUE(files->errors.empty());
    LevelList third = file->Levels(files);  // touched: the next load makes it anew
    EXPECT_NE((*third)[700], kept);
    EXPECT_TRUE((*third)[700]->PartsStored());
}

TEST_F(LevelFileTest, AListLoadedAgainIsTheSameListOnlyWhileEveryLevelIsWhatTheFileWouldMake) {
    Levels levels;
    for (int i = 0; i < 50; ++i) levels.push_back(std::make_shared<LevelData>("Уровень " + std::to_string(i)));
    levels[7] = ParseSource(DataPath("ClassicLevelData.txt"))->at(1);  // a real level to play
    std::string error;
    auto file = LevelFile::Open(Write(LevelListWriter::Write(levels, Indexed())), error);
    ASSERT_TRUE(file) << error;
    auto files = std::make_shared<FileSource>(file);
    LevelList list = file->Levels(files);
    EXPECT_EQ(file->Levels(files), list);  // nothing touched: the very list

    // Each change below makes the next load a new list: that level made anew from the file,
    // every other one taken over.
    const std::string name7 = (*list)[7]->LevelName;
    struct Change {
        const char* what;
        std::size_t at;
        std::function<void(LevelData&)> apply;
    };
    const Change changes[] = {
        {"played (its cells brought in)", 7, [](LevelData& l) { l.CellsWithLetter[0]->IsOpen = true; }},
        {"renamed in place", 20, [](LevelData& l) { l.LevelName = "Уровень 21"; }},
        {"another theme in place", 30, [](LevelData& l) { l.CategoryName = "Другая"; }},
        {"its preview brought in", 40, [](LevelData& l) { (void)l.Preview.get(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::shared_ptr<LevelData> changed = (*list)[change.at];
        change.apply(*changed);
        LevelList again = file->Levels(files);
        EXPECT_NE(again, list);
        ASSERT_EQ(again->size(), levels.size());
        EXPECT_NE((*again)[change.at], changed);
        EXPECT_EQ((*again)[change.at]->LevelName, levels[change.at]->LevelName);
        EXPECT_EQ((*again)[change.at]->CategoryName, levels[change.at]->CategoryName);
        EXPECT_TRUE((*again)[change.at]->Untouched());
        for (std::size_t i = 0; i < again->size(); ++i)
            if (i != change.at) EXPECT_EQ((*again)[i], (*list)[i]) << i;
        list = again;
        EXPECT_EQ(file->Levels(files), list);  // and that new list is the next load again
    }
    EXPECT_EQ((*list)[7]->LevelName, name7);
    EXPECT_FALSE((*list)[7]->CellsWithLetter[0]->IsOpen);  // the play state stayed with the old object
}

TEST_F(LevelFileTest, AListGivenBackIsUpdatedInPlaceOnlyWhenNothingElseHoldsIt) {
    Levels levels;
    for (int i = 0; i < 20; ++i) levels.push_back(std::make_shared<LevelData>("Уровень " + std::to_string(i)));
    std::string error;
    auto file = LevelFile::Open(Write(LevelListWriter::Write(levels, Indexed())), error);
    ASSERT_TRUE(file) << error;
    auto files = std::make_shared<FileSource>(file);

    // Held elsewhere too (the levels screen, say): that holder's list stays as it was.
    LevelList list = file->Levels(files);
    LevelList elsewhere = list;
    const Levels before = *list;
    (void)(*list)[3]->Preview.get();  // touched: made anew by the next load
    LevelList next = file->Levels(files, std::move(list));
    EXPECT_FALSE(list);  // given up in every case
    EXPECT_NE(next, elsewhere);
    EXPECT_EQ(*elsewhere, before);
    EXPECT_NE((*next)[3], before[3]);
    EXPECT_EQ((*next)[4], before[4]);

    // Held by nothing else: the same list, its touched level made anew, the others kept.
    elsewhere.reset();
    const Levels held = *next;
    (void)(*next)[5]->Preview.get();
    const Levels* given = next.get();
    LevelList again = file->Levels(files, std::move(next));
    EXPECT_EQ(again.get(), given);
    ASSERT_EQ(again->size(), levels.size());
    for (std::size_t i = 0; i < again->size(); ++i) {
        EXPECT_EQ((*again)[i]->LevelName, levels[i]->LevelName);
        if (i == 5) EXPECT_NE((*again)[i], held[i]);
        else EXPECT_EQ((*again)[i], held[i]) << i;
    }
    EXPECT_TRUE((*again)[5]->Untouched());

    // Another file's list given: let go, a new list made.
    auto other = LevelFile::Open(Write(LevelListWriter::Write(levels, Indexed()), "Other"), error);
    ASSERT_TRUE(other) << error;
    std::weak_ptr<std::vector<std::shared_ptr<LevelData>>> gone = again;
    LevelList fromOther = other->Levels(std::make_shared<FileSource>(other), std::move(again));
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(fromOther->size(), levels.size());
}
