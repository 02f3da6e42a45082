/*
 * Tests how level lists and level counts are loaded from resource files. A test writes files under
 * its own resource root, asks the service to load a theme, and looks at the current list, the
 * previews attached to it and the captured log. The service reads through the asset manager, which
 * in turn reads through the fixture's resource loader, so the three are built in that order. Files
 * are rewritten between loads to show what is read again and what an earlier list keeps.
 */
#include <memory>
#include <string>
#include <vector>

#include "SpineFixture.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Infrastructure/Services/StaticData/StaticDataService.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "tests/unit/levels/LevelTestSupport.h"

using namespace game;

namespace {

class StaticDataTest : public spine_test::SpineTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because it creates the root folder and a loader with
        // one root. That loader is then replaced, and the sprite type must be registered on the
        // new one, before the services take their pointers.
        SpineTest::SetUp();
        // Test resources first, then the level-list fixtures (files without extension).
        resources = std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{
            root / "res", std::filesystem::path(CROSSWORD_SOURCE_DIR) / "tests/data/levels"});
        RegisterFakeSprites();
        assets = std::make_unique<AssetManagerService>(resources.get());
        service = std::make_unique<StaticDataService>(assets.get());
    }
    // Names come in list order, so a comparison with this result checks the order of the levels as
    // well as their names.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& level : *service->CurrLevelData()) names.push_back(level->LevelName);
        return names;
    }
    // Declared before the service, which is built from its raw pointer, so it is destroyed after
    // the service.
    std::unique_ptr<AssetManagerService> assets;
    std::unique_ptr<StaticDataService> service;
};

}  // namespace

TEST_F(StaticDataTest, LoadsAListWithPreviewsByNameAndFreshObjectsEachTime) {
    // Before the first load the container object exists already, but it holds no current list.
    EXPECT_EQ(service->CurrLevelData(), nullptr);
    ASSERT_NE(service->StaticData(), nullptr);
    // More pictures than levels, one level without one, not in level order.
    WriteResource("Previews/Classic/Дубль.png", "");
    WriteResource("Previews/Classic/2.png", "");
    WriteResource("Previews/Classic/Unrelated.png", "");

    service->LoadStaticData("");  // nothing loaded yet: the classic list
    ASSERT_NE(service->CurrLevelData(), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "Дубль"}));
    auto first = service->CurrLevelData();
    // Level "1" has no picture of its name. Pairing by position would have given it one of the
    // three files, so null here shows that the name decides.
    EXPECT_EQ((*first)[0]->Preview, nullptr);
    ASSERT_NE((*first)[1]->Preview, nullptr);
    EXPECT_EQ((*first)[1]->Preview->name, "Previews/Classic/2");
    ASSERT_NE((*first)[2]->Preview, nullptr);
    EXPECT_EQ((*first)[2]->Preview->name, "Previews/Classic/Дубль");

    (*first)[0]->CellsWithLetter[0]->isComplete = true;  // play state in the loaded objects
    service->LoadStaticData(ThemeStrings::Classic);
    auto second = service->CurrLevelData();
    // The first list is still in use here, so different pointers mean new objects and not a reused
    // address. A cached list would carry the isComplete flag set above into the next game.
    ASSERT_NE(second, first);
    EXPECT_NE((*second)[0], (*first)[0]);
    EXPECT_FALSE((*second)[0]->CellsWithLetter[0]->isComplete);
    EXPECT_EQ(service->ClassicLevelData(), nullptr);  // the service never fills the cache

    service->LoadStaticData("Space");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Космос-1"}));
    EXPECT_EQ((*service->CurrLevelData())[0]->Preview, nullptr);  // no preview folder
}

TEST_F(StaticDataTest, AnIndexedListLoadsItsNamesAndEachLevelOnFirstUse) {
    // The classic fixture written with its index, over the plain one.
    auto source = levels_test::ParseSource(levels_test::DataPath("ClassicLevelData.txt"));
    LevelListWriter::Options indexed;
    indexed.Indexed = true;
    auto bytes = LevelListWriter::Write(*source, indexed);
    // The test's root comes first in the search order, so this file is found before the fixture.
    // The length is passed explicitly because binary data may contain zero bytes, which would end
    // a plain C string early.
    WriteResource("ClassicLevelData.bytes", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    WriteResource("Previews/Classic/2.png", "");

    service->LoadStaticData(ThemeStrings::Classic);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "Дубль"}));
    auto first = service->CurrLevelData();
    // PartsStored tells that a level's contents are still in their stored form. The names were
    // already compared above, so reading a name does not load a level.
    for (auto& level : *first) EXPECT_TRUE(level->PartsStored());
    EXPECT_EQ((*first)[0]->Preview, nullptr);
    ASSERT_NE((*first)[1]->Preview, nullptr);
    EXPECT_EQ((*first)[1]->Preview->name, "Previews/Classic/2");
    EXPECT_TRUE((*first)[1]->PartsStored());  // the panels' name and picture read no level
    // The comparison goes through the contents of the levels, so it comes after the checks that
    // need them still unread.
    EXPECT_EQ(levels_test::Diff(*source, *first), "");

    (*first)[0]->CellsWithLetter[0]->isComplete = true;
    service->LoadStaticData(ThemeStrings::Classic);
    auto second = service->CurrLevelData();
    EXPECT_NE((*second)[0], (*first)[0]);
    EXPECT_FALSE((*second)[0]->CellsWithLetter[0]->isComplete);
    EXPECT_TRUE((*first)[0]->CellsWithLetter[0]->isComplete);  // the first list keeps its own

    // The file rewritten without its index is read whole again.
    auto plain = LevelListWriter::Write(*source);
    // Same path as the indexed file, so the next load must look at the new bytes and not at what
    // it learned from the index.
    WriteResource("ClassicLevelData.bytes", std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    service->LoadStaticData(ThemeStrings::Classic);
    EXPECT_FALSE((*service->CurrLevelData())[0]->PartsStored());
    EXPECT_EQ(levels_test::Diff(*source, *service->CurrLevelData()), "");
}

TEST_F(StaticDataTest, MissingOrWrongLevelFilesGiveNoList) {
    // A good list is loaded first so that the null after "Nope" shows a failed load dropping the
    // former list. The two later loads start from null and show that no list appears.
    service->LoadStaticData("Classic");
    ASSERT_NE(service->CurrLevelData(), nullptr);
    log.clear();
    service->LoadStaticData("Nope");
    EXPECT_EQ(service->CurrLevelData(), nullptr);
    EXPECT_TRUE(Logged("\"Nope\" has no level file"));
    service->LoadStaticData("Other");  // a stream whose root is a dictionary
    EXPECT_EQ(service->CurrLevelData(), nullptr);
    service->LoadStaticData("../Classic");  // refused by the resource loader
    EXPECT_EQ(service->CurrLevelData(), nullptr);
}

TEST_F(StaticDataTest, CountFiles) {
    struct Case {
        const char* content;
        int count;
    };
    // Surrounding white space and a sign are accepted, but the whole remaining text must be one
    // decimal number: "12abc" gives 0, not 12. "99999999999" does not fit 32 bits and gives 0 as
    // well. The last text spells 9 as \x39 because a plain 9 would be taken into the hex escape
    // before it.
    const std::vector<Case> cases{{"12", 12},
                                  {" 7\r\n", 7},
                                  {"+3", 3},
                                  {"-2", -2},
                                  {"", 0},
                                  {"abc", 0},
                                  {"1 2", 0},
                                  {"12abc", 0},
                                  {"99999999999", 0},
                                  {"0x10", 0},
                                  {"4.5", 0},
                                  {"\xef\xbb\xbf\x39", 9}};  // "9" after a byte-order mark
    for (const auto& c : cases) {
        WriteResource("CrosswordData/Classic/count/count.txt", c.content);
        // The same path is rewritten for each case, so what the previous case loaded is released
        // and cannot answer for this one.
        resources->ReleaseUnused();
        log.clear();
        EXPECT_EQ(service->GetLevelsCount("Classic"), c.count) << '"' << c.content << '"';
        // No case holds a literal 0, so a result of 0 stands for unusable text here and must leave
        // a log line.
        if (c.count == 0) {
            EXPECT_TRUE(Logged("count")) << c.content;
        }
    }
    EXPECT_EQ(service->GetLevelsCount("Missing"), 0);

    // The thematic total adds 0 for every theme without a count file.
    WriteResource("CrosswordData/Space/count/count.txt", "40");
    WriteResource("CrosswordData/Economy/count/count.txt", "2");     // the last theme
    WriteResource("CrosswordData/Biology1/count/count.txt", "400");  // the first
    WriteResource("CrosswordData/Figured/count/count.txt", "100");  // not a theme
    // 400 + 40 + 2 = 442. Counting Figured would add 100, and the Classic file left by the loop
    // would add 9, so the sum also shows that neither is included.
    EXPECT_EQ(service->GetThematicLevelsCount(), 442);
    EXPECT_EQ(ThemeStrings::thematicStrings().size(), 17u);
    EXPECT_EQ(ThemeStrings::thematicStrings().front(), "Biology1");
    EXPECT_EQ(ThemeStrings::thematicStrings().back(), "Economy");
}
