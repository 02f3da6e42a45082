#include <memory>
#include <string>
#include <vector>

#include "SpineFixture.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/CustomTime.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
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
        service = std::make_unique<UserProgressService>(prefs.get(), resources.get());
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
    service = std::make_unique<UserProgressService>(prefs.get(), resources.get());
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
