/*
 * Tests how the player record and the level records inside it are read, changed and stored. A test
 * fills the preference store, directly or through a service, builds a service, which reads the
 * record on construction, and compares its state with the stored text. A second service on the
 * same store acts as a later launch, and Reopen adds a new store object on the same file. The
 * fixture fixes the clock, so the keys of texts put aside can be written out in full. Store and
 * log live for one test, so a test that loops over inputs has to clear them between rounds.
 */
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpineFixture.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Data/StaticData/BackgroundData.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "platform/io/JsonUtility.h"

using namespace game;

namespace {

// Names that a JSON writer must escape, inside the outer text and inside the embedded one.
const std::string kTrickyName = "Уровень \"5\" C:\\levels\\ \\\"x\\\" tab\there\nnew\x01";

// Gives the keys in the order the parsed object holds them. The lists it is compared with are not
// alphabetical, so the checks fix the order of members in the stored text too.
std::vector<std::string> MemberNames(const platform::Json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

// The name becomes the key of the level's stored record, and the category selects the collection
// that EndLevel counts the level for.
std::shared_ptr<LevelData> Level(const std::string& name, const std::string& category = "Classic") {
    auto level = std::make_shared<LevelData>(name);
    level->CategoryName = category;
    return level;
}

class UserProgressTest : public spine_test::SpineTest {
protected:
    // The two files must exist before a service is built, because a new record takes its
    // background from Default. The ids 1 and 6 come back in the expected JSON below, and any other
    // id counts as not packaged.
    void SetUp() override {
        SpineTest::SetUp();
        WriteBackground("Default", 1);
        WriteBackground("Sea", 6);
    }
    // Builds a new service on whatever the store holds at that moment. It gets raw pointers, so a
    // test that replaces the store or the loader needs a new service afterwards.
    std::unique_ptr<UserProgressService> Service() {
        return std::make_unique<UserProgressService>(prefs.get(), resources.get(), &analytics);
    }
};

}  // namespace

TEST_F(UserProgressTest, NewRecordHasDefaultsAndTheDefaultBackground) {
    auto service = Service();
    const UserProgress& p = service->UserProgress();
    EXPECT_EQ(p.HintsNumber, 5);
    EXPECT_EQ(p.DefaultBackgroundPath, "Backgrounds/Default");
    EXPECT_EQ(p.CountEndedLevels, 0);
    EXPECT_EQ(p.SetDefaultLevels + p.IsFiguredUnlocked + p.IsThematicUnlocked, 0);
    EXPECT_TRUE(p.ThemesProgress.Empty());
    EXPECT_TRUE(p.Levels.Empty());
    EXPECT_FALSE(p.IsTrainingComplete);
    auto packaged = resources->Load<BackgroundData>("Backgrounds/Default");
    ASSERT_EQ(p.OpenedBackgrounds.size(), 1u);
    // Compares pointers, not ids: the record must refer to the object the loader hands out, not to
    // an equal copy.
    EXPECT_EQ(p.OpenedBackgrounds[0], packaged);
    EXPECT_EQ(p.CurrentBackground, packaged);
    EXPECT_FALSE(prefs->HasKey("UserProgress"));  // nothing is written until a save
}

TEST_F(UserProgressTest, StoredFormSurvivesARestartWithQuotesAndBackslashes) {
    {
        // The inner block ends this service and its level records before the store and the loader
        // they point to are replaced.
        auto service = Service();
        UserProgress& p = service->UserProgress();
        // Distinct values, so a field written or read into another one shows.
        p.HintsNumber = 12;
        p.CountEndedLevels = 37;
        p.SetDefaultLevels = 1;
        p.IsThematicUnlocked = 1;  // and IsFiguredUnlocked stays 0
        p.IsTrainingComplete = true;
        p.ThemesProgress.Set(kTrickyName, 3);
        p.ThemesProgress.Set("Classic", 20);
        auto sea = resources->Load<BackgroundData>("Backgrounds/Sea");
        // The list already holds the default background from construction, so it becomes ids 1 and
        // 6 in that order.
        p.OpenedBackgrounds.push_back(sea);
        p.CurrentBackground = sea;

        auto level = Level(kTrickyName);
        auto word = std::make_shared<WordData>("СЛОВО \"в кавычках\" \\ и\tтаб");
        word->Description = "Подсказка с \\(1\\) и \"цитатой\"";
        word->Number = 4;
        level->Words.push_back(word);
        // The record is built with the service because its Save goes there: the level's text is
        // put into Levels and the whole player record is then stored.
        auto record = std::make_shared<LevelProgressData>(level, service.get());
        record->IsOpen = true;
        record->CompletedWords.push_back(word);
        record->Save();  // saves the player record too
        auto other = std::make_shared<LevelProgressData>(Level("Второй"), service.get());
        other->Save();

        // Read after both saves, so the text holds two level records in the order they were first
        // saved.
        std::string text = prefs->GetString("UserProgress");
        // The hand-written form is exactly what the JSON utility writes for the record.
        EXPECT_EQ(text, platform::JsonUtility::ToJson(p));
        platform::Json stored = platform::Json::parse(text);
        EXPECT_EQ(
            MemberNames(stored),
            (std::vector<std::string>{"HintsNumber", "DefaultBackgroundPath", "CountEndedLevels",
                                      "SetDefaultLevels", "IsFiguredUnlocked", "IsThematicUnlocked",
                                      "ThemesProgress", "Levels", "OpenedBackgrounds",
                                      "CurrentBackground", "IsTrainingComplete"}));
        EXPECT_EQ(stored["ThemesProgress"]["m_keys"],
                  platform::Json::array({kTrickyName, "Classic"}));
        EXPECT_EQ(stored["ThemesProgress"]["m_values"], platform::Json::array({3, 20}));
        // A level's key is "LP" followed by its name, and the name is escaped like any other
        // string.
        EXPECT_EQ(stored["Levels"]["m_keys"],
                  platform::Json::array({"LP" + kTrickyName, "LPВторой"}));
        // A level record is stored as a string that itself contains JSON. Quotes and backslashes
        // are therefore escaped twice, and reading a member back takes two parses.
        ASSERT_TRUE(stored["Levels"]["m_values"][0].is_string());
        platform::Json inner =
            platform::Json::parse(stored["Levels"]["m_values"][0].get<std::string>());
        EXPECT_EQ(MemberNames(inner),
                  (std::vector<std::string>{"DecisionTime", "IsComplete", "IsOpen",
                                            "IsCompletedOnce", "CompletedWords"}));
        EXPECT_EQ(inner["CompletedWords"][0]["Word"], word->Word);
        // Backgrounds are stored as bare ids, and their other data comes from the packaged files
        // on loading.
        EXPECT_EQ(stored["OpenedBackgrounds"], platform::Json::parse(R"([{"Id":1},{"Id":6}])"));
        EXPECT_EQ(stored["CurrentBackground"], platform::Json::parse(R"({"Id":6})"));

        // A record changed and saved again is written anew, the others as they were.
        record->IsComplete = true;
        // This second save replaces the entry under the existing key, so the comparison with
        // ToJson would show a stale level text left in the stored form.
        record->Save();
        EXPECT_EQ(prefs->GetString("UserProgress"), platform::JsonUtility::ToJson(p));
        EXPECT_NE(prefs->GetString("UserProgress"), text);
    }

    // A restart: a new store on the same file and a new resource loader.
    Reopen();
    // With a new loader, objects held by the old one cannot satisfy the pointer checks below. The
    // stored ids have to be resolved again.
    resources =
        std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{root / "res"});
    auto service = Service();
    const UserProgress& p = service->UserProgress();
    EXPECT_EQ(p.HintsNumber, 12);
    EXPECT_EQ(p.CountEndedLevels, 37);
    EXPECT_EQ(p.SetDefaultLevels, 1);
    EXPECT_EQ(p.IsFiguredUnlocked, 0);
    EXPECT_EQ(p.IsThematicUnlocked, 1);
    EXPECT_TRUE(p.IsTrainingComplete);
    // Entries come back in the order they were added, with the tricky name first, as the stored
    // key array had them.
    EXPECT_EQ(p.ThemesProgress.Entries(), (std::vector<std::pair<std::string, std::int32_t>>{
                                              {kTrickyName, 3}, {"Classic", 20}}));
    EXPECT_EQ(service->GetThemeProgress(kTrickyName), 3);
    // The references resolve to the very records the loader now holds.
    auto sea = resources->Load<BackgroundData>("Backgrounds/Sea");
    ASSERT_EQ(p.OpenedBackgrounds.size(), 2u);
    EXPECT_EQ(p.OpenedBackgrounds[0], resources->Load<BackgroundData>("Backgrounds/Default"));
    EXPECT_EQ(p.OpenedBackgrounds[1], sea);
    EXPECT_EQ(p.CurrentBackground, sea);

    // This level has the same name but no words, so the completed word can only come from the
    // stored text and not from the level.
    LevelProgressData again(Level(kTrickyName), service.get());
    EXPECT_TRUE(again.IsOpen);
    ASSERT_EQ(again.CompletedWords.size(), 1u);
    EXPECT_EQ(again.CompletedWords[0]->Word, "СЛОВО \"в кавычках\" \\ и\tтаб");
    EXPECT_EQ(again.CompletedWords[0]->Description, "Подсказка с \\(1\\) и \"цитатой\"");
    EXPECT_EQ(again.CompletedWords[0]->Number, 4);
    EXPECT_EQ(service->GetLevelProgressDatas().size(), 2u);
}

TEST_F(UserProgressTest, TextThatIsNotARecordIsMovedAsideAndTheDefaultsKept) {
    // A cut-off object, two valid JSON texts that are not objects, and bytes that are not valid
    // UTF-8. None gives a record, not even the first, whose HintsNumber could be made out.
    const std::vector<std::string> unreadable{"{\"HintsNumber\": 7,", "[1, 2]", "42",
                                              "\xff\xfe garbage"};
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        // Removes the copy of the previous round. The clock stands still, so with the old key in
        // place the next copy would get a different name.
        for (auto& [key, value] : prefs->AllEntries()) prefs->DeleteKey(key);
        log.clear();
        prefs->SetString("UserProgress", text);
        auto service = Service();
        EXPECT_EQ(service->UserProgress().HintsNumber, 5);
        EXPECT_EQ(service->UserProgress().CurrentBackground,
                  resources->Load<BackgroundData>("Backgrounds/Default"));
        // The unusable text leaves its key, so the next save has nothing to overwrite. A record
        // that is readable in part stays where it is, as a later test shows.
        EXPECT_FALSE(prefs->HasKey("UserProgress"));
        EXPECT_EQ(prefs->GetString("UserProgress.corrupt-1766480000"), text);  // nothing lost
        EXPECT_EQ(log.size(), 1u);
        EXPECT_TRUE(Logged("UserProgress.corrupt-1766480000"));

        // The default 5 plus 1 gives 6. A second service has to read it from the store, which
        // proves that saving works normally after the text was moved.
        service->AddHints(1);  // saves
        EXPECT_EQ(Service()->UserProgress().HintsNumber, 6);
    }
    // A second unreadable text in the same second gets its own key.
    prefs->SetString("UserProgress", "{");
    // Building the service is enough to move the text. The copy from the last round still holds
    // the plain key, so this one gets the suffix -2.
    Service();
    EXPECT_EQ(prefs->GetString("UserProgress.corrupt-1766480000-2"), "{");
}

TEST_F(UserProgressTest, AValueOfAnotherTypeIsCopiedAsideWhateverItIs) {
    // The sql text is pasted both into the insert and into the later comparison, so it must be a
    // complete SQL literal.
    struct Case {
        const char* what;
        const char* sql;  // the value stored under "UserProgress"
        const char* type;
    };
    const Case cases[] = {
        {"bytes", "x'7b2248696e74734e756d626572223a377d'", "blob"},  // {"HintsNumber":7} as a BLOB
        {"a real number", "2.5", "real"},
        {"null", "NULL", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& key : prefs->KeysWithPrefix("")) prefs->DeleteKey(key);
        // The store is closed while the test works on the file through its own SQLite connection,
        // and a new one is opened afterwards, so the service meets the value as at a launch.
        prefs.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / "data" / platform::PreferenceStore::FileName).c_str(), &db), SQLITE_OK);
        // Written with SQL because the store's SetString takes text, while these cases need a
        // value of another storage class.
        std::string sql = std::string("INSERT INTO prefs VALUES ('UserProgress', ") + c.sql + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
        auto service = Service();
        EXPECT_EQ(service->UserProgress().HintsNumber, 5);
        EXPECT_FALSE(prefs->HasKey("UserProgress"));
        // The very value, of its own type, is kept.
        ASSERT_TRUE(prefs->HasKey("UserProgress.corrupt-1766480000"));
        // The service goes first because it holds a raw pointer to the store.
        service.reset();
        prefs.reset();
        ASSERT_EQ(sqlite3_open((root / "data" / platform::PreferenceStore::FileName).c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // IS is used because NULL = NULL gives NULL in SQL, which would read as 0 below. typeof
        // shows that the copy kept its storage class: a 2.5 turned into the text '2.5' would
        // report text, not real.
        sqlite3_prepare_v2(db,
                           ("SELECT typeof(value), value IS " + std::string(c.sql) +
                            " FROM prefs WHERE key = 'UserProgress.corrupt-1766480000'").c_str(),
                           -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), c.type);
        EXPECT_EQ(sqlite3_column_int(st, 1), 1);
        sqlite3_finalize(st);
        sqlite3_close(db);
        // The next round begins by listing keys, so a store has to be open again when this one
        // ends.
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
    }
}

TEST_F(UserProgressTest, AnUnreadableRecordIsCopiedOncePerContentAndTheCopiesAreBounded) {
    // One level record that cannot be read: ten launches keep one copy.
    const std::string text = R"({"HintsNumber":9,"Levels":{"m_keys":["LPa"],"m_values":["not json"]}})";
    prefs->SetString("UserProgress", text);
    // Each launch finds the same broken entry again, because the record stays in place when only a
    // part of it is unreadable. An equal copy already exists, so no further one is made.
    for (int launch = 0; launch < 10; ++launch) Service();
    EXPECT_EQ(prefs->KeysWithPrefix(UserProgressService::CorruptKeyPrefix),
              std::vector<std::string>{"UserProgress.corrupt-1766480000"});
    // The bad level entry does not cost the player the readable members: 9 is the stored value,
    // not the default 5.
    EXPECT_EQ(Service()->UserProgress().HintsNumber, 9);
    // Distinct unreadable contents, one after another: the newest few are kept.
    for (int n = 0; n < 6; ++n) {
        // Each number gives a new content, so comparing with earlier copies does not prevent a new
        // one. With the copy made above, seven contents are put aside in all.
        prefs->SetString("UserProgress", "{ broken " + std::to_string(n));
        Service();
    }
    std::vector<std::string> kept = prefs->KeysWithPrefix(UserProgressService::CorruptKeyPrefix);
    // Of the seven copies four are dropped, oldest first, which leaves those of rounds 3, 4 and 5.
    ASSERT_EQ(kept.size(), UserProgressService::MaxKeptAside);
    std::vector<std::string> contents;
    for (const std::string& key : kept) contents.push_back(prefs->GetString(key));
    // Sorted because the rule is about which contents survive, not about the order in which their
    // keys are listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"{ broken 3", "{ broken 4", "{ broken 5"}));
    EXPECT_TRUE(Logged("dropped the oldest kept copy"));
}

TEST_F(UserProgressTest, MembersThatCannotBeReadKeepTheirValuesAndACopyIsKept) {
    // Each member is broken in its own way: a string for a number, two keys with one value, a
    // level text that is not JSON, a 1 where a bool belongs, and an id without a packaged file.
    // CountEndedLevels is intact and shows that reading goes on after a bad member.
    const std::string text =
        R"({"HintsNumber":"many","CountEndedLevels":4,)"
        R"("ThemesProgress":{"m_keys":["Classic","Space"],"m_values":[3]},)"
        R"("Levels":{"m_keys":["LPa","LPb","LPc"],)"
        R"("m_values":["{\"IsOpen\":true}","not json","{\"IsOpen\":true,\"IsComplete\":1}"]},)"
        R"("OpenedBackgrounds":[{"Id":6},{"Id":99}],"CurrentBackground":{"Id":99}})";
    prefs->SetString("UserProgress", text);
    auto service = Service();
    const UserProgress& p = service->UserProgress();
    EXPECT_EQ(p.HintsNumber, 5);
    EXPECT_EQ(p.CountEndedLevels, 4);
    EXPECT_TRUE(p.ThemesProgress.Empty());  // arrays of different lengths: the map stays empty
    EXPECT_EQ(p.Levels.Count(), 3u);        // kept, so the unreadable entry is saved back as it was
    EXPECT_EQ(prefs->GetString("UserProgress.corrupt-1766480000"), text);
    // Loading alone does not rewrite the record. The text stays as it was until something saves.
    EXPECT_EQ(prefs->GetString("UserProgress"), text);
    // Several members failed, but they are reported together in one line.
    EXPECT_EQ(log.size(), 1u);

    // The entries are read one by one, so a broken neighbour does not affect this one.
    EXPECT_TRUE(LevelProgressData(Level("a"), service.get()).IsOpen);
    LevelProgressData b(Level("b"), service.get());
    EXPECT_FALSE(b.IsOpen);  // starts afresh
    LevelProgressData c(Level("c"), service.get());
    EXPECT_TRUE(c.IsOpen);
    EXPECT_FALSE(c.IsComplete);  // the member that was not a bool

    // A background Id that is not packaged stays as a bare reference and is saved back.
    ASSERT_EQ(p.OpenedBackgrounds.size(), 2u);
    EXPECT_EQ(p.OpenedBackgrounds[0], resources->Load<BackgroundData>("Backgrounds/Sea"));
    // The object holds the id and no packaged data, which is enough to write the reference back.
    EXPECT_EQ(p.OpenedBackgrounds[1]->Id, 99);
    // This save writes the record from memory, so the checks below show that unreadable or unknown
    // parts pass through it unchanged.
    service->Save();
    platform::Json stored = platform::Json::parse(prefs->GetString("UserProgress"));
    EXPECT_EQ(stored["CurrentBackground"]["Id"], 99);
    // Index 1 is the entry of level b. The object b started afresh but was never saved, so its
    // state has not replaced the old text.
    EXPECT_EQ(stored["Levels"]["m_values"][1], "not json");
}

TEST_F(UserProgressTest, HintChangesRaiseTheEventAfterSavingFirst) {
    auto service = Service();
    std::vector<int> seen;  // the stored stock, as each later handler sees it
    service->OnHintsChange().Add([&] {
        // Reads the stored text, not the service's record, so a value from before the change would
        // show that the event came before the save.
        seen.push_back(
            platform::Json::parse(prefs->GetString("UserProgress"))["HintsNumber"].get<int>());
    });
    service->AddHints(0);
    service->AddHints(3);
    service->ReduceHints(10);  // no lower bound
    // 5 + 0 = 5, 5 + 3 = 8 and 8 - 10 = -2. Adding 0 raises the event as well.
    EXPECT_EQ(seen, (std::vector<int>{5, 8, -2}));
    EXPECT_EQ(service->UserProgress().HintsNumber, -2);
}

TEST_F(UserProgressTest, EndLevelCountsUnlocksReportsAndSaves) {
    auto service = Service();
    auto classic = Level("c");
    // One short of the 20 classic completions that unlock the thematic levels. Ending the same
    // level again counts each time.
    for (int i = 0; i < 19; ++i) service->EndLevel(*classic);
    EXPECT_EQ(service->UserProgress().IsThematicUnlocked, 0);
    service->EndLevel(*Level("s", "Space"));  // another collection: the classic count stays 19
    EXPECT_EQ(service->UserProgress().IsThematicUnlocked, 0);
    EXPECT_EQ(service->GetThemeProgress("Space"), 1);
    // A collection without an entry starts from 0, so its first completion gives 1. Asking for a
    // collection that was never counted gives 0.
    service->EndLevel(*Level("new", "Unseen"));
    EXPECT_EQ(service->GetThemeProgress("Unseen"), 1);
    EXPECT_EQ(service->GetThemeProgress("Never"), 0);

    service->EndLevel(*classic);  // the 20th classic completion, 22nd overall
    EXPECT_EQ(service->UserProgress().IsThematicUnlocked, 1);
    EXPECT_EQ(service->UserProgress().IsFiguredUnlocked, 0);
    // 20 + 29 = 49 classic completions, one short of the 50 that unlock the figured levels. The
    // overall total is already 51, so it cannot be the number that decides.
    for (int i = 0; i < 29; ++i) service->EndLevel(*classic);
    EXPECT_EQ(service->UserProgress().IsFiguredUnlocked, 0) << "49 classic completions";
    service->EndLevel(*classic);
    EXPECT_EQ(service->GetThemeProgress("Classic"), 50);
    EXPECT_EQ(service->UserProgress().IsFiguredUnlocked, 1);
    // 50 classic, one Space and one Unseen make 52. Completions 1 to 19 and 22 to 52 are classic,
    // so the classic milestones up to 10 and those at 30 and 50 are reached by a classic level.
    EXPECT_EQ(service->UserProgress().CountEndedLevels, 52);

    // Milestones of the overall total, by the collection of the level just completed.
    // (The 20th completion was the Space one, and 20 is no thematic milestone.)
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"Level1", "Level3", "Level4", "Level5", "Level6", "Level10",
                                        "Level30", "Level50"}));
    EXPECT_TRUE(Logged("end lvl"));
    Reopen();
    // Reads the record through the new store object, so these values come from the file and not
    // from the memory of the first service.
    auto reopened = Service();
    const UserProgress& stored = reopened->UserProgress();
    EXPECT_EQ(stored.CountEndedLevels, 52);
    // Both unlocks stored, each in its own field, and the other flag left alone.
    EXPECT_EQ(stored.IsThematicUnlocked, 1);
    EXPECT_EQ(stored.IsFiguredUnlocked, 1);
    EXPECT_EQ(stored.SetDefaultLevels, 0);
}

TEST_F(UserProgressTest, HeldSavesWriteTheRecordOnceWhenTheLastHoldEnds) {
    auto service = Service();
    // Puts a complete record into the store first, so the comparison under the hold has a real
    // text to differ from.
    service->Save();
    const std::string before = prefs->GetString("UserProgress", "");
    // Holds are counted: two of them need two releases before anything is written.
    service->HoldSaves();
    service->HoldSaves();
    for (int i = 0; i < 3; ++i) {
        auto record = std::make_shared<LevelProgressData>(Level("Кроссворд " + std::to_string(i)), service.get());
        record->IsOpen = true;
        // Without a hold each of these calls would store the player record. Here the level texts
        // gather in the service's record and wait for the last release.
        record->Save();
    }
    service->ReleaseSaves();
    EXPECT_EQ(prefs->GetString("UserProgress", ""), before) << "still held";
    service->ReleaseSaves();
    const std::string after = prefs->GetString("UserProgress", "");
    EXPECT_NE(after, before);
    // What is stored is what saving each change at once would have stored.
    auto fresh = Service();
    // A new service knows only what was stored, so three entries show that the single write
    // carried all the held changes.
    EXPECT_EQ(fresh->UserProgress().Levels.Count(), 3u);
    fresh->Save();
    // Reading the record and saving it again gives the same text, so nothing was lost or reordered
    // on the way.
    EXPECT_EQ(prefs->GetString("UserProgress", ""), after);
    // A release without a hold, or with nothing to save, writes nothing.
    service->ReleaseSaves();
    service->HoldSaves();
    service->ReleaseSaves();
    EXPECT_EQ(prefs->GetString("UserProgress", ""), after);
}

// A save whose text would be the one the store holds is not written again; every change of the
// record (whichever way it is made) and every change of the stored value is written.
TEST_F(UserProgressTest, ASaveIsSkippedOnlyWhenTheStoreHoldsItsVeryText) {
    // One service runs through all the cases below, so each starts from the record the previous
    // ones left behind.
    auto service = Service();
    auto sea = resources->Load<BackgroundData>("Backgrounds/Sea");
    ASSERT_TRUE(sea);
    struct Case {
        const char* name;
        std::function<void(UserProgressService&)> change;
    };
    // The order matters. LPb is added before it is removed, and LPa is edited before its own
    // removal. The two edits of LPa put X and then Y at index 1, so the second is a real change
    // too. A change may bypass the service's methods altogether, through a reference into the
    // record or through the store, so a flag set by those methods would not notice it.
    const std::vector<Case> cases = {
        {"a hint spent in place", [](UserProgressService& s) { s.UserProgress().HintsNumber -= 1; }},
        {"a theme counted", [](UserProgressService& s) { s.UserProgress().ThemesProgress["Space"] += 1; }},
        {"a level text through operator[]", [](UserProgressService& s) { s.UserProgress().Levels["LPa"][1] = 'X'; }},
        {"a level text through TryGetValue", [](UserProgressService& s) { (*s.UserProgress().Levels.TryGetValue("LPa"))[1] = 'Y'; }},
        {"a level text set", [](UserProgressService& s) { s.UserProgress().Levels.Set("LPb", "{}"); }},
        {"a level text removed", [](UserProgressService& s) { s.UserProgress().Levels.Remove("LPb"); }},
        {"a level record saved with more time", [](UserProgressService& s) {
             // LPa is no longer readable JSON after the two edits, so this record starts afresh,
             // and saving it replaces the whole text.
             auto record = std::make_shared<LevelProgressData>(Level("a"), &s);
             record->DecisionTime->AddSeconds(1);
             record->Save();
         }},
        {"a background unlocked", [&](UserProgressService& s) { s.UserProgress().OpenedBackgrounds.push_back(sea); }},
        {"the current background's record changed in place", [&](UserProgressService& s) {
             // A copy is used so that the later change of its Id does not reach the shared sea
             // object, which is in OpenedBackgrounds too.
             s.UserProgress().CurrentBackground = std::make_shared<BackgroundData>(*sea);
             // Saves the new pointer with its Id still 6. What remains for the save in the loop is
             // a change inside an object the record already refers to, which comparing pointers
             // would miss.
             s.Save();
             s.UserProgress().CurrentBackground->Id = 77;
         }},
        {"the training flag", [](UserProgressService& s) { s.UserProgress().IsTrainingComplete = true; }},
        {"a whole record set", [](UserProgressService& s) {
             // The changed copy replaces the record as a whole, so the new content arrives without
             // an edit to the old one.
             game::UserProgress copy = s.UserProgress();
             copy.Levels.Set("LPc", "{}");
             s.SetUserProgress(copy);
         }},
        {"a level text removed before others", [](UserProgressService& s) { s.UserProgress().Levels.Remove("LPa"); }},
        {"the stored value written by another", [this](UserProgressService&) { prefs->SetString("UserProgress", "{}"); }},
        {"the stored value deleted", [this](UserProgressService&) { prefs->DeleteKey("UserProgress"); }},
        {"the stored value copied over", [this](UserProgressService&) {
             // The value under UserProgress changes through a call that names it as the target of
             // a copy, not through SetString on that key.
             prefs->SetString("other", "{}");
             prefs->CopyKey("other", "UserProgress");
         }},
        {"the file written through another connection", [this](UserProgressService&) {
             // A second store object on the same file writes behind the back of the first one, so
             // the service's store has to notice a change it did not make itself.
             platform::PreferenceStore other(root / "data");
             other.SetString("UserProgress", "{}");
         }},
    };
    // Gives the first edits of LPa a text to work on: writing index 1 needs at least two
    // characters.
    service->UserProgress().Levels.Set("LPa", "{\"DecisionTime\":{}}");
    for (const Case& c : cases) {
        service->Save();
        const std::string before = prefs->GetString("UserProgress");
        ASSERT_EQ(before, UserProgressService::ToJson(service->UserProgress())) << c.name;
        // The text alone cannot show a skipped save, because writing the same text again leaves it
        // equal. The stamp tells the two apart.
        const std::uint64_t stamp = prefs->ChangeStamp("UserProgress");
        service->Save();  // nothing changed: not written
        EXPECT_EQ(prefs->ChangeStamp("UserProgress"), stamp) << c.name;
        c.change(*service);
        service->Save();
        // In the cases that touch the store and not the record, this check proves the rewrite: the
        // stored value must be the record's text again, not the "{}" or the missing key the change
        // left.
        EXPECT_EQ(prefs->GetString("UserProgress"), UserProgressService::ToJson(service->UserProgress())) << c.name;
        EXPECT_NE(prefs->ChangeStamp("UserProgress"), stamp) << c.name;
    }
    // And what was written reads back as the record.
    auto reopened = Service();
    // Texts are compared, not objects, which covers all stored members at once, including the
    // changed Id 77 that has no packaged file.
    EXPECT_EQ(UserProgressService::ToJson(reopened->UserProgress()), UserProgressService::ToJson(service->UserProgress()));
}
