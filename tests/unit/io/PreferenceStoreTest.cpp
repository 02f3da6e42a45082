/*
 * Exercises a key-value store kept in an SQLite file: typed reads and writes, reopening, damaged
 * files, a killed writer, a path that cannot be opened, and a lock held by another connection.
 * Each test works in its own temporary folder, declared before the store so that the store is
 * destroyed first. Results are checked through the store, through the raw bytes of its files, or
 * through a second sqlite3 connection. Damage is detected and reported in the constructor, so
 * stderr is captured before a store is built on a bad file.
 */
#include "platform/io/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "TestSupport.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;
using platform::PreferenceValue;

TEST(PreferenceStore, ValuesDefaultsTypesAndDeletion) {
    iotest::TempDir dir;
    PreferenceStore prefs(dir.path());
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.FilePath(), dir.path() / "prefs.sqlite");
    EXPECT_FALSE(prefs.HasKey("soundsEnabled"));
    EXPECT_EQ(prefs.GetInt("soundsEnabled", 1), 1);
    EXPECT_EQ(prefs.GetString("pausedTime", "none"), "none");

    // The lowest 32-bit integer, written as a subtraction because 2147483648 on its own does not
    // fit an int.
    EXPECT_TRUE(prefs.SetInt("timeInApp", -2147483647 - 1));
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite-wal"));  // the write went through the WAL
    EXPECT_TRUE(prefs.SetString("UserProgress", "{\"a\":\"Ёжик\"}"));
    EXPECT_TRUE(prefs.SetString("empty", ""));
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a".
    EXPECT_TRUE(prefs.SetString("nul", std::string("a\0b", 3)));
    EXPECT_EQ(prefs.GetInt("timeInApp", 7), -2147483647 - 1);
    EXPECT_EQ(prefs.GetString("UserProgress"), "{\"a\":\"Ёжик\"}");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("nul"), std::string("a\0b", 3));

    // A key holds one type; asking for the other gives the default.
    EXPECT_EQ(prefs.GetInt("UserProgress", 42), 42);
    EXPECT_EQ(prefs.GetString("timeInApp", "d"), "d");
    // Overwriting changes the type.
    EXPECT_TRUE(prefs.SetString("timeInApp", "x"));
    EXPECT_EQ(prefs.GetInt("timeInApp", 5), 5);
    EXPECT_EQ(prefs.GetString("timeInApp"), "x");

    // Keys are exact: case matters.
    EXPECT_FALSE(prefs.HasKey("userprogress"));

    EXPECT_TRUE(prefs.DeleteKey("UserProgress"));
    // True here means the key is not there afterwards, not that something was removed. A delete
    // that could not be carried out returns false, as the lock test shows.
    EXPECT_TRUE(prefs.DeleteKey("never-there"));
    EXPECT_FALSE(prefs.HasKey("UserProgress"));

    auto all = prefs.AllEntries();
    // timeInApp appears with its later string value: overwriting replaced the integer and did not
    // add a second entry.
    std::map<std::string, PreferenceValue> expected{
        {"empty", std::string()}, {"nul", std::string("a\0b", 3)}, {"timeInApp", std::string("x")}};
    EXPECT_EQ(all, expected);

    // Integers written by another program beyond the 32-bit range read as absent; the ends of
    // the range read as they are.
    sqlite3* other = nullptr;
    // A second connection writes while prefs stays open, so the reads below also show that the
    // store sees rows committed by others without being reopened.
    ASSERT_EQ(sqlite3_open((dir.path() / PreferenceStore::FileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "INSERT INTO prefs VALUES ('max', 2147483647), ('min', -2147483648), "
                           "('over', 2147483648), ('under', -2147483649)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(prefs.GetInt("max", 7), 2147483647);
    EXPECT_EQ(prefs.GetInt("min", 7), -2147483647 - 1);
    // 2147483648 is one above the largest int and would turn into -2147483648 if cut to 32 bits;
    // the caller gets its default 7 instead.
    EXPECT_EQ(prefs.GetInt("over", 7), 7);
    EXPECT_EQ(prefs.GetInt("under", 7), 7);
    all = prefs.AllEntries();
    EXPECT_EQ(all.count("max"), 1u);
    // The full listing leaves out the same two rows that GetInt treats as absent, so both views
    // agree.
    EXPECT_EQ(all.count("over") + all.count("under"), 0u);
}

TEST(PreferenceStore, SurvivesReopening) {
    iotest::TempDir dir;
    // 102400 bytes is more than SQLite's largest page of 65536, so the value has to span several
    // pages.
    std::string big(100 * 1024, 'z');
    {
        PreferenceStore prefs(dir.path());
        prefs.SetInt("isRated", 1);
        prefs.SetString("UserProgress", big);
    }
    PreferenceStore again(dir.path());
    EXPECT_EQ(again.GetInt("isRated"), 1);
    EXPECT_EQ(again.GetString("UserProgress"), big);
    // An intact file from an earlier run must not be moved aside.
    EXPECT_FALSE(again.MovedAsidePath().has_value());
}

namespace {

// Builds a valid file of at least 400000 bytes (20 values of 20000) and returns its content. The
// inner block closes the store first, so the data is in the main file and not still in the -wal.
// The file stays in dir, where the caller overwrites it.
std::string MakeRealDatabase(const fs::path& dir) {
    {
        PreferenceStore prefs(dir);
        for (int i = 0; i < 20; ++i) prefs.SetString("key" + std::to_string(i), std::string(20000, char('a' + i)));
    }
    return iotest::ReadFile(dir / PreferenceStore::FileName);
}

}  // namespace

// Unreadable files: the bytes are kept under a new name, the game is told, and the store starts
// empty and works.
TEST(PreferenceStore, UnreadableFileIsMovedAsideAndStoreStartsFresh) {
    struct Case {
        const char* name;
        // Receives the test folder because some cases have to build a real database there before
        // they damage its bytes.
        std::function<std::string(const fs::path&)> contents;
    };
    std::vector<Case> cases{
        {"garbage", [](const fs::path&) { return std::string(5000, '\x5a'); }},
        {"text file", [](const fs::path&) { return std::string("{\"HintsNumber\":5}"); }},
        {"truncated inside the header", [](const fs::path& d) { return MakeRealDatabase(d).substr(0, 60); }},
        {"truncated to half", [](const fs::path& d) {
             auto db = MakeRealDatabase(d);
             // The header survives but describes more pages than the file still has, so looking at
             // the header alone would not reveal the loss.
             return db.substr(0, db.size() / 2);
         }},
        {"another program's database", [](const fs::path& d) {
             // A sound SQLite file with a table that is also called prefs but has other columns,
             // so finding the table name does not prove that the file belongs to the store.
             sqlite3* db = nullptr;
             fs::path other = d / "other.db";
             sqlite3_open(other.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00')", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
             return iotest::ReadFile(other);
         }},
        {"last page missing", [](const fs::path& d) {
             auto db = MakeRealDatabase(d);
             // Cuts only the last 4096 bytes, so the header and nearly all the content remain
             // intact.
             return db.substr(0, db.size() - 4096);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iotest::TempDir dir;
        // Must run before the file is written below, because MakeRealDatabase uses the same path.
        std::string bytes = c.contents(dir.path());
        fs::path file = dir.path() / PreferenceStore::FileName;
        iotest::WriteFile(file, bytes);

        iotest::LogCapture log;
        testing::internal::CaptureStderr();
        PreferenceStore prefs(dir.path());
        std::string err = testing::internal::GetCapturedStderr();

        // Stops the test here on failure, since the next line dereferences the optional.
        ASSERT_TRUE(prefs.MovedAsidePath().has_value());
        fs::path aside = *prefs.MovedAsidePath();
        EXPECT_EQ(aside.parent_path(), dir.path());
        EXPECT_TRUE(aside.filename().string().starts_with("prefs.sqlite.corrupt-")) << aside;
        // Compared inside EXPECT_TRUE, so a mismatch does not print hundreds of kilobytes.
        EXPECT_TRUE(iotest::ReadFile(aside) == bytes) << "the moved file differs from what was there";
        // The new name has to appear both on stderr and in the log, so the kept file can be found
        // from either.
        EXPECT_NE(err.find(aside.filename().string()), std::string::npos) << err;
        EXPECT_TRUE(log.Contains(aside.filename().string()));

        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.AllEntries().empty());
        EXPECT_TRUE(prefs.SetInt("isRated", 1));
        // Opened next to prefs, which shows that the value reached the file and that the fresh
        // file is itself accepted as valid.
        PreferenceStore reopened(dir.path());
        EXPECT_EQ(reopened.GetInt("isRated"), 1);
        EXPECT_FALSE(reopened.MovedAsidePath().has_value());
    }
}

TEST(PreferenceStore, SecondCorruptionInTheSameSecondKeepsBothFiles) {
    iotest::TempDir dir;
    fs::path file = dir.path() / PreferenceStore::FileName;
    iotest::WriteFile(file, "first garbage that is long enough to not be a database header ....................");
    testing::internal::CaptureStderr();
    // The store is a temporary that is gone at the end of this statement, so the file is closed
    // before the second garbage is written to the same path. The path is copied out first.
    fs::path first = *PreferenceStore(dir.path()).MovedAsidePath();
    iotest::WriteFile(file, "second garbage that is long enough to not be a database header ...................");
    fs::path second = *PreferenceStore(dir.path()).MovedAsidePath();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(first, second);
    EXPECT_TRUE(iotest::ReadFile(first).starts_with("first"));
    EXPECT_TRUE(iotest::ReadFile(second).starts_with("second"));
}

namespace {

// A child writes and reports each completed write; it is killed with SIGKILL at some point.
// Every write it reported must be there, and the file must open cleanly.
void CheckWritesSurviveKillNine(platform::PreferenceDurability durability) {
    iotest::TempDir dir;
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    // Keeps buffered output from being duplicated in the child.
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFd[0]);
        PreferenceStore prefs(dir.path(), durability);
        std::string big(100 * 1024, 'q');
        // The loop has no end of its own; the child leaves it through the kill or a failed write
        // to the pipe.
        for (int i = 0;; ++i) {
            prefs.SetInt("counter", i);
            // Changes one more letter each round. Together with the leading number this makes each
            // stored value different from the one before.
            big[static_cast<std::size_t>(i) % big.size()] = 'Q';
            prefs.SetString("UserProgress", std::to_string(i) + big);
            // Sent after both writes, so receiving i means that round i was completed in full.
            if (write(pipeFd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // Without this the second read loop would never see the end of the pipe, because the parent
    // itself would still hold a write end.
    close(pipeFd[1]);
    int last = -1, value = 0;
    while (last < 30 && read(pipeFd[0], &value, sizeof value) == sizeof value) last = value;
    // Sent once round 30 has been reported, while the child is still writing, so the kill can fall
    // anywhere inside a round.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    // Writes the child finished before it died may still be in the pipe.
    while (read(pipeFd[0], &value, sizeof value) == sizeof value) last = value;
    close(pipeFd[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore prefs(dir.path());
    EXPECT_FALSE(prefs.MovedAsidePath().has_value());
    int counter = prefs.GetInt("counter", -1);
    // The stored counter may be ahead of the last report: the child can die after storing 31 and
    // before sending it.
    EXPECT_GE(counter, last);
    // The kill may fall between the two writes of one round.
    std::string progress = prefs.GetString("UserProgress");
    // The value is a number followed by letters, so the first character that is not a digit marks
    // where the number ends.
    std::size_t digits = progress.find_first_not_of("0123456789");
    ASSERT_NE(digits, 0u);
    int n = std::stoi(progress.substr(0, digits));
    // If the kill falls between the two writes of round 31, counter is 31 while the text still
    // starts with 30. A larger gap would mean a lost write.
    EXPECT_TRUE(n == counter || n == counter - 1) << n << " vs " << counter;
    // The full length shows that the large value was not stored in part.
    EXPECT_EQ(progress.size(), digits + 100 * 1024);
}

}  // namespace

TEST(PreferenceStore, CompletedWritesSurviveKillNine) {
    for (auto durability : {platform::PreferenceDurability::ProcessCrash, platform::PreferenceDurability::PowerLoss}) {
        // Killing a process is not a power cut, so both settings must pass the same check; the
        // stronger promise of PowerLoss is not tested here.
        SCOPED_TRACE(durability == platform::PreferenceDurability::PowerLoss ? "PowerLoss" : "ProcessCrash");
        CheckWritesSurviveKillNine(durability);
    }
}

TEST(PreferenceStore, UnopenableFileFallsBackToMemoryAndLeavesItAlone) {
    iotest::TempDir dir;
    // A folder where the file should be: not a database, and not something to move or delete.
    fs::create_directories(dir.path() / PreferenceStore::FileName / "inner");
    testing::internal::CaptureStderr();
    PreferenceStore prefs(dir.path());
    std::string err = testing::internal::GetCapturedStderr();
    // The store still works for this run, as the write and read below show, but admits that
    // nothing will be kept.
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_NE(err.find("memory"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir.path() / PreferenceStore::FileName / "inner"));
    EXPECT_TRUE(prefs.SetInt("a", 1));
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST(PreferenceStore, AWriteBlockedByAnotherConnectionsLockFailsAndChangesNothing) {
    iotest::TempDir dir;
    PreferenceStore prefs(dir.path());
    ASSERT_TRUE(prefs.SetInt("isRated", 1));
    ASSERT_TRUE(prefs.SetString("UserProgress", "before"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / PreferenceStore::FileName).c_str(), &other), SQLITE_OK);
    // In WAL mode this lock stops other writers but lets readers go on, which is why the reads
    // further down succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    iotest::LogCapture log;
    struct Case {
        const char* name;
        // Each write is wrapped in a function, so it runs inside the loop, while the lock is held,
        // and not when the table is built.
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"SetInt", [&] { return prefs.SetInt("isRated", 0); }},
        {"SetString", [&] { return prefs.SetString("UserProgress", "after"); }},
        {"DeleteKey", [&] { return prefs.DeleteKey("isRated"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.write()) << "a write that did not happen is reported as failed";
    }
    EXPECT_TRUE(log.Contains("failed"));
    // Reads still work and see the values from before.
    EXPECT_EQ(prefs.GetInt("isRated", -1), 1);
    EXPECT_EQ(prefs.GetString("UserProgress"), "before");
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Once the lock is gone the same store writes again.
    EXPECT_TRUE(prefs.SetString("UserProgress", "after"));
    // Reads through a second store, so "after" must have come from the file and not from something
    // the first store remembers.
    EXPECT_EQ(PreferenceStore(dir.path()).GetString("UserProgress"), "after");
}
