#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SpineFixture.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/CustomTime.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "tests/support/OneListLibrary.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "game/Menu/ThematicController.h"
#include "platform/io/JsonUtility.h"

using namespace game;

namespace {

// КОТ across over cells 0 1 2, КИТ down over cells 0 3 4 (cell 0 shared).
std::shared_ptr<LevelData> CatLevel(const std::string& name = "Кот") {
    auto level = std::make_shared<LevelData>(name);
    level->CategoryName = "Classic";
    for (char16_t letter : std::u16string(u"КОТИТ")) {
        level->CellsWithLetter.push_back(
            std::make_shared<CellWithLetter>(letter, platform::Vec2Int{}));
    }
    auto& c = level->CellsWithLetter;
    auto across = std::make_shared<WordData>("КОТ");
    across->Number = 1;
    across->Cells = {c[0], c[1], c[2]};
    auto down = std::make_shared<WordData>("КИТ");
    down->Number = 1;
    down->Cells = {c[0], c[3], c[4]};
    level->Words = {across, down};
    return level;
}

class LevelProgressTest : public spine_test::SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        service = std::make_unique<UserProgressService>(prefs.get(), resources.get(), &analytics);
    }
    void TearDown() override {
        service.reset();
        SpineTest::TearDown();
    }
    std::unique_ptr<UserProgressService> service;
};

}  // namespace

TEST_F(LevelProgressTest, NeverSavedLevelStartsLockedAndEmpty) {
    LevelProgressData record(CatLevel(), service.get());
    EXPECT_FALSE(record.IsOpen);
    EXPECT_FALSE(record.IsComplete);
    EXPECT_FALSE(record.IsCompletedOnce);
    EXPECT_TRUE(record.CompletedWords.empty());
    EXPECT_EQ(*record.DecisionTime, CustomTime(0, 0, 0, 0));
    EXPECT_EQ(record.Key(), "LPКот");
}

TEST_F(LevelProgressTest, LaterRecordsCopyTheSavedOneAndShareItsTime) {
    auto level = CatLevel();
    auto first = std::make_shared<LevelProgressData>(level, service.get());
    first->IsOpen = true;
    first->IsCompletedOnce = true;
    first->CompletedWords.push_back(level->Words[1]);
    first->Save();
    EXPECT_EQ(service->GetLevelProgressDatas().at("LPКот"), first);  // this very record

    LevelProgressData second(level, service.get());
    EXPECT_TRUE(second.IsOpen);
    EXPECT_TRUE(second.IsCompletedOnce);
    EXPECT_FALSE(second.IsComplete);
    EXPECT_EQ(second.CompletedWords, first->CompletedWords);
    EXPECT_EQ(second.DecisionTime, first->DecisionTime);  // the same time object
    first->DecisionTime->AddSeconds(5);
    EXPECT_EQ(second.DecisionTime->Seconds, 5);
    EXPECT_TRUE(second.Equals(first.get()));

    // Names that differ only in case are different levels.
    LevelProgressData other(CatLevel("кот"), service.get());
    EXPECT_FALSE(other.IsOpen);
    EXPECT_FALSE(other.Equals(first.get()));
    EXPECT_FALSE(other.Equals(nullptr));
}

TEST_F(LevelProgressTest, StoredWordsReferToTheLevelCellsAndSurviveARestart) {
    auto level = CatLevel();
    auto record = std::make_shared<LevelProgressData>(level, service.get());
    record->IsComplete = true;
    record->CompletedWords = {level->Words[0], level->Words[1]};
    *record->DecisionTime = CustomTime(42, 17, 5, 3);  // every part distinct
    record->Save();
    // A second record with another flag set, so no flag can be read into another unnoticed.
    auto otherLevel = CatLevel("Кит");
    auto other = std::make_shared<LevelProgressData>(otherLevel, service.get());
    other->IsOpen = true;
    *other->DecisionTime = CustomTime(9, 58, 23, 1);
    other->Save();
    auto cellsOfStored = [&] {
        platform::Json outer = platform::Json::parse(prefs->GetString("UserProgress"));
        platform::Json inner =
            platform::Json::parse(outer["Levels"]["m_values"][0].get<std::string>());
        return std::vector<platform::Json>{inner["CompletedWords"][0]["Cells"],
                                           inner["CompletedWords"][1]["Cells"]};
    };
    EXPECT_EQ(cellsOfStored(), (std::vector<platform::Json>{platform::Json::array({0, 1, 2}),
                                                            platform::Json::array({0, 3, 4})}));

    Reopen();
    service = std::make_unique<UserProgressService>(prefs.get(), resources.get(), &analytics);
    auto reloaded = std::make_shared<LevelProgressData>(CatLevel(), service.get());
    EXPECT_TRUE(reloaded->IsComplete);
    EXPECT_FALSE(reloaded->IsOpen);
    EXPECT_FALSE(reloaded->IsCompletedOnce);
    EXPECT_EQ(*reloaded->DecisionTime, CustomTime(42, 17, 5, 3));
    LevelProgressData otherReloaded(CatLevel("Кит"), service.get());
    EXPECT_TRUE(otherReloaded.IsOpen);
    EXPECT_FALSE(otherReloaded.IsComplete);
    EXPECT_FALSE(otherReloaded.IsCompletedOnce);
    EXPECT_EQ(*otherReloaded.DecisionTime, CustomTime(9, 58, 23, 1));
    ASSERT_EQ(reloaded->CompletedWords.size(), 2u);
    EXPECT_EQ(reloaded->CompletedWords[0]->Word, "КОТ");
    EXPECT_EQ(reloaded->CompletedWords[1]->Word, "КИТ");
    // Saved again, the words read back (which carry no cells) still refer to the level's.
    reloaded->Save();
    EXPECT_EQ(cellsOfStored(), (std::vector<platform::Json>{platform::Json::array({0, 1, 2}),
                                                            platform::Json::array({0, 3, 4})}));
}

TEST_F(LevelProgressTest, RecordNotHeldBySharedPointerStillSaves) {
    auto level = CatLevel();
    LevelProgressData onStack(level, service.get());
    onStack.IsOpen = true;
    onStack.Save();
    auto& stored = service->GetLevelProgressDatas().at("LPКот");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->IsOpen);
    EXPECT_EQ(stored->DecisionTime, onStack.DecisionTime);
    EXPECT_TRUE(LevelProgressData(level, service.get()).IsOpen);
}

TEST(LevelProgressJsonTest, PlainRecordsAreWrittenAsTheJsonDocumentWritesThem) {
    struct Case {
        float value;
        bool plain;
    };
    const std::vector<Case> cases{{0, true},      {1, true},        {59, true},          {60, true},
                                  {12345, true},  {16777215, true}, {16777216, false},   {-0.0f, false},
                                  {-1, false},    {0.5f, false},    {1e-7f, false},      {0.1f, false},
                                  {1e30f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        for (int flags = 0; flags < 8; ++flags) {
            LevelProgressData record;
            record.IsComplete = flags & 1;
            record.IsOpen = flags & 2;
            record.IsCompletedOnce = flags & 4;
            *record.DecisionTime = CustomTime(7, 0, 23, 1);
            record.DecisionTime->Minutes = c.value;
            std::string plain;
            EXPECT_EQ(record.AppendPlainJson(plain), c.plain) << c.value;
            EXPECT_EQ(record.HasPlainForm(), c.plain) << c.value;
            if (c.plain) EXPECT_EQ(plain, record.ToJsonDocument()) << c.value;
            EXPECT_EQ(record.ToJson(), record.ToJsonDocument()) << c.value;
        }
    }
    LevelProgressData withWord;
    withWord.CompletedWords.push_back(std::make_shared<WordData>("КОТ"));
    std::string plain;
    EXPECT_FALSE(withWord.AppendPlainJson(plain));
    EXPECT_FALSE(withWord.HasPlainForm());
    LevelProgressData noTime;
    noTime.DecisionTime = nullptr;
    plain.clear();
    ASSERT_TRUE(noTime.AppendPlainJson(plain));
    EXPECT_TRUE(noTime.HasPlainForm());
    EXPECT_EQ(plain, noTime.ToJsonDocument());
}

namespace {

using OneList = testsupport::OneListLibrary;

}  // namespace

// A theme's open leaves records that are open already as they are; the player record it stores
// must be the very text that saving an opened record of every level stores, at the first open
// and at every later one.
TEST_F(LevelProgressTest, OpeningAThemeStoresWhatSavingEveryOpenedRecordStores) {
    OneList library;
    library.list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    for (const char* name : {"Fresh", "Open", "Locked", "Played", "HalfSecond", "Unreadable",
                             "Foreign", "Counted", "Twice"})
        library.list->push_back(CatLevel(name));
    library.list->push_back(library.list->back());  // a level listed twice
    library.list->push_back(nullptr);
    const LevelList all = library.list;
    auto level = [&](int i) { return (*all)[i]; };
    auto save = [&](int i, auto change) {
        auto record = std::make_shared<LevelProgressData>(level(i), service.get());
        change(*record);
        record->Save();
    };
    save(1, [](LevelProgressData& r) { r.IsOpen = true; });
    save(2, [](LevelProgressData& r) { *r.DecisionTime = CustomTime(3, 0, 0, 0); });
    save(3, [&](LevelProgressData& r) {
        r.IsOpen = r.IsComplete = r.IsCompletedOnce = true;
        r.CompletedWords = level(3)->Words;
        *r.DecisionTime = CustomTime(42, 1, 0, 0);
    });
    save(4, [](LevelProgressData& r) {
        r.IsOpen = true;
        r.DecisionTime->Seconds = 1.5f;
    });
    save(7, [](LevelProgressData& r) { r.IsOpen = true; });
    auto& levels = service->UserProgress().Levels;
    levels.Set("LPUnreadable", "{");
    // Another writer's spacing: it reads as an open plain record, but is not this writer's text.
    levels.Set("LPForeign", R"({"DecisionTime": {"Seconds": 0, "Minutes": 0, "Hours": 0, "Days": 0}, "IsOpen": true})");
    service->Save();
    const std::string initial = prefs->GetString(UserProgressService::PrefsKey);

    // The same stored player record behind two services: one opens the theme as before (every
    // record built, opened and saved), the other through the controller.
    std::filesystem::create_directories(root / "data-before");
    auto otherPrefs = std::make_unique<platform::PreferenceStore>(root / "data-before");
    otherPrefs->SetString(UserProgressService::PrefsKey, initial);
    auto before = std::make_unique<UserProgressService>(otherPrefs.get(), resources.get(), &analytics);
    service = std::make_unique<UserProgressService>(prefs.get(), resources.get(), &analytics);
    auto openAsBefore = [&] {
        before->HoldSaves();
        for (auto& l : *library.list) {
            if (!l) continue;
            auto record = std::make_shared<LevelProgressData>(l, before.get());
            record->IsOpen = true;
            record->Save();
        }
        before->ReleaseSaves();
    };
    ThematicController controller(nullptr, &library, nullptr, service.get());
    // Changes made in memory and not saved: time counted on a stored record, a hint spent.
    auto changeUnsaved = [](IUserProgressService& s, float seconds) {
        s.GetLevelProgressDatas().at("LPCounted")->DecisionTime->AddSeconds(seconds);
        s.UserProgress().HintsNumber -= 1;
    };
    // Changes made behind the records' backs, the same in both: the theme's next open must
    // store them as the old way does (an open that remembered what it found must notice).
    auto both = [&](auto change) {
        change(*before);
        change(*service);
    };
    for (int visit = 0; visit < 8; ++visit) {
        if (visit == 2) both([&](IUserProgressService& s) { changeUnsaved(s, 5); });
        if (visit == 3) {  // only the hint changed, in a theme whose records all stay as they are
            library.list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>(
                std::vector{level(0), level(1), level(7)});
            both([&](IUserProgressService& s) { changeUnsaved(s, 0); });
        }
        if (visit == 4) library.list = all;  // the whole theme again, nothing changed
        if (visit == 5)  // a flag set in place on a record held from before
            both([](IUserProgressService& s) { std::as_const(s.GetLevelProgressDatas()).at("LPOpen")->IsComplete = true; });
        if (visit == 6)  // a stored text replaced (the decoded record still says open)
            both([](IUserProgressService& s) {
                s.UserProgress().Levels.Set("LPFresh", R"({"DecisionTime":{"Seconds":0.0,"Minutes":0.0,"Hours":0.0,"Days":0.0},"IsComplete":false,"IsOpen":false,"IsCompletedOnce":false,"CompletedWords":[]})");
            });
        if (visit == 7)  // a decoded record replaced (the stored text still says open)
            both([](IUserProgressService& s) {
                auto other = std::make_shared<LevelProgressData>();
                *other->DecisionTime = CustomTime(9, 0, 0, 0);
                s.GetLevelProgressDatas()["LPOpen"] = other;
            });
        const std::uint64_t stamp = prefs->ChangeStamp(UserProgressService::PrefsKey);
        openAsBefore();
        controller.LoadCategory("Space");
        ASSERT_EQ(prefs->GetString(UserProgressService::PrefsKey),
                  otherPrefs->GetString(UserProgressService::PrefsKey))
            << "visit " << visit;
        // An open that changed nothing (a level with solved words in the theme, too) writes
        // nothing.
        if (visit == 1 || visit == 4) EXPECT_EQ(prefs->ChangeStamp(UserProgressService::PrefsKey), stamp) << visit;
        if (visit >= 5) EXPECT_NE(prefs->ChangeStamp(UserProgressService::PrefsKey), stamp) << visit;
    }
    // And what was stored is what the rules ask for: every level open, the rest kept.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(LevelProgressData(level(i), service.get()).IsOpen) << i;
    LevelProgressData played(level(3), service.get());
    EXPECT_TRUE(played.IsComplete);
    EXPECT_EQ(played.CompletedWords.size(), 2u);
    EXPECT_EQ(played.DecisionTime->Seconds, 42);
    EXPECT_EQ(LevelProgressData(level(7), service.get()).DecisionTime->Seconds, 5);
    EXPECT_NE(prefs->GetString(UserProgressService::PrefsKey).find(R"("LPForeign")"), std::string::npos);
    before.reset();
}

TEST(CustomTimeTest, AddSecondsCarriesEachUnitAtMostOncePerCall) {
    struct Case {
        CustomTime start;
        float add;
        CustomTime expected;
    };
    const std::vector<Case> cases{
        {{59, 59, 23, 0}, 1, {0, 0, 0, 1}},
        {{0, 0, 0, 0}, 125, {65, 1, 0, 0}},  // one carry per call
        {{30, 59, 0, 0}, 30, {0, 0, 1, 0}},
        {{10, 0, 0, 0}, 1, {11, 0, 0, 0}},
        {{59, 0, 23, 2}, 1, {0, 1, 23, 2}},
    };
    for (const auto& c : cases) {
        CustomTime t = c.start;
        t.AddSeconds(c.add);
        EXPECT_EQ(t, c.expected) << c.start.Seconds << ":" << c.start.Minutes << ":"
                                 << c.start.Hours << " + " << c.add;
    }
    CustomTime t(3, 4, 5, 6);
    EXPECT_EQ(t.Days, 6.0f);
    t.Clear();
    EXPECT_EQ(t, CustomTime());
}
