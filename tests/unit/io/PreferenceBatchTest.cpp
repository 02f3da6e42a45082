// Batches (all or nothing across a kill), stores that cannot be written, and failing writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "TestSupport.h"
#include "platform/io/PreferenceStore.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;

namespace {

// Runs body in a child that is killed with SIGKILL as soon as body returns (no destructor,
// no batch end runs). The child writes one byte on the pipe when it is ready to die.
void RunAndKill(const std::function<void()>& body) {
    int fd[2];
    ASSERT_EQ(pipe(fd), 0);
    // Empties the stdio buffers before the fork; otherwise the child would start with a copy of
    // pending output that could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fd[0]);
        body();
        char c = 1;
        // The parent waits for this byte, so the kill falls after body has returned. If body
        // leaves early through _exit, the pipe closes with nothing in it and the parent's read
        // check fails.
        if (write(fd[1], &c, 1) != 1) _exit(1);
        // Keeps the process alive, with its heap objects undestroyed, until the signal arrives.
        // The _exit calls skip the exit handlers that the child inherited from the test program.
        pause();
        _exit(1);
    }
    // The parent must give up its own write end, or its read would wait forever when the child
    // dies without writing.
    close(fd[1]);
    char c = 0;
    ASSERT_EQ(read(fd[0], &c, 1), 1);
    close(fd[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Confirms that the signal ended the child and not an _exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(PreferenceBatch, AKillInsideABatchLeavesNoneOfItAndItsEndStoresAll) {
    iotest::TempDir dir;
    {
        PreferenceStore prefs(dir.path());
        prefs.SetString("UserProgress", "before");
        prefs.SetString("CurrentLevel", "L1");
    }
    // Killed inside nested batches: nothing of them is stored, the earlier values are intact.
    RunAndKill([&] {
        auto* prefs = new PreferenceStore(dir.path());  // never destroyed: the kill ends it
        // Allocated and never deleted, so the outer batch is still open when the kill comes. The
        // inner one does end, which shows that its end alone stores nothing.
        auto* outer = new PreferenceStore::Batch(prefs);
        prefs->SetString("UserProgress", "after");
        { PreferenceStore::Batch inner(prefs); prefs->SetString("CurrentLevel", "L2"); }
        prefs->SetInt("new", 1);
        (void)outer;
    });
    {
        PreferenceStore prefs(dir.path());
        // Files left behind by a killed process must open as usual and not be taken for damaged
        // ones.
        EXPECT_FALSE(prefs.MovedAsidePath().has_value());
        EXPECT_EQ(prefs.GetString("UserProgress"), "before");
        EXPECT_EQ(prefs.GetString("CurrentLevel"), "L1");
        EXPECT_FALSE(prefs.HasKey("new"));
    }
    // Killed right after the outer end: everything is stored.
    RunAndKill([&] {
        // The store is leaked again, but the outer batch is now a local: it ends when the lambda
        // returns, before the byte is sent, so the kill comes after its values are stored.
        auto* prefs = new PreferenceStore(dir.path());
        PreferenceStore::Batch outer(prefs);
        prefs->SetString("UserProgress", "after");
        { PreferenceStore::Batch inner(prefs); prefs->SetString("CurrentLevel", "L2"); }
        // Inside the batch the writes are seen already.
        if (prefs->GetString("CurrentLevel") != "L2") _exit(3);
    });
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.GetString("UserProgress"), "after");
    EXPECT_EQ(prefs.GetString("CurrentLevel"), "L2");
    // A null store makes an empty batch.
    PreferenceStore::Batch none(nullptr);
}

TEST(PreferenceBatch, CopyKeyAndSameValueWorkForEveryType) {
    iotest::TempDir dir;
    {
        // This short-lived store creates the prefs table that the direct INSERT below relies on.
        PreferenceStore prefs(dir.path());
        prefs.SetString("text", "x");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / PreferenceStore::FileName).c_str(), &db), SQLITE_OK);
    // Adds a blob and a floating-point value through SQLite itself, types that SetInt and
    // SetString do not produce. The blob starts with a zero byte, so a copy handled as a C string
    // would lose its content.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('blob', x'00ff'), ('real', 1.5)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PreferenceStore prefs(dir.path());
    for (const char* key : {"text", "blob", "real"}) {
        SCOPED_TRACE(key);
        std::string copy = std::string(key) + ".copy";
        EXPECT_TRUE(prefs.CopyKey(key, copy));
        EXPECT_TRUE(prefs.SameValue(key, copy));
    }
    // A different value and a missing key both compare as not equal, and copying a missing key
    // reports false.
    EXPECT_FALSE(prefs.SameValue("text", "blob"));
    EXPECT_FALSE(prefs.SameValue("text", "absent"));
    EXPECT_FALSE(prefs.CopyKey("absent", "x"));
    prefs.SetInt("one", 1);
    prefs.SetString("one-text", "1");
    EXPECT_FALSE(prefs.SameValue("one", "one-text"));  // same digits, another type
    // "blob.copy" comes from the loop above.
    EXPECT_EQ(prefs.KeysWithPrefix("blob"), (std::vector<std::string>{"blob", "blob.copy"}));
    // The percent sign is matched literally. As an SQL LIKE wildcard it would have returned all
    // the keys.
    EXPECT_EQ(prefs.KeysWithPrefix("%"), std::vector<std::string>{});
}

// The store's files as a run that was killed leaves them: the file, its -wal with the last
// writes and the -shm, copied while the store was still open.
void MakeKilledSnapshot(const fs::path& target) {
    // Declared before prefs, so the store is destroyed first, while its folder object still
    // exists.
    iotest::TempDir live;
    PreferenceStore prefs(live.path());
    prefs.SetString("UserProgress", "stored");
    prefs.SetInt("soundsEnabled", 0);
    // The copy has to happen while prefs is open: when the last connection closes, SQLite moves
    // the -wal content into the main file and removes both side files.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = live.path() / (std::string(PreferenceStore::FileName) + suffix);
        if (fs::exists(from)) fs::copy_file(from, target / from.filename());
    }
}

// Runs check in a child without root's rights (root writes read-only files); the child's
// status is the result.
int RunUnprivileged(const fs::path& dir, const std::function<int()>& check) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Only a root process has rights to give up; for an ordinary user the file modes already
        // apply.
        if (geteuid() == 0) {
            // The files change owner while the process is still root, since it can no longer do
            // this after setuid. The folder changes too, so the child can create files in it.
            if (chown(dir.c_str(), 65534, 65534) != 0) _exit(90);
            for (auto& entry : fs::directory_iterator(dir))
                if (chown(entry.path().c_str(), 65534, 65534) != 0) _exit(91);
            // The group goes first: once the user id has been dropped, the process may no longer
            // change its group.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(92);
        }
        // Test assertions made in the child would not reach the parent, so the check reports
        // through the exit code. _exit also avoids running the inherited exit handlers.
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit gives the check's own number. Death by a signal gives 100 plus the signal, for
    // example 106 for SIGABRT (6), which stays apart from the codes 80 and 90 to 92.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(PreferenceStoreWritable, ReadOnlyFilesAreReadIntoMemoryAndSaidSo) {
    struct Case {
        const char* name;
        std::vector<std::string> readOnly;  // files made 0444
    };
    const Case cases[] = {
        {"file", {""}},
        {"wal", {"-wal"}},
        {"shm", {"-shm"}},
        {"all three", {"", "-wal", "-shm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        iotest::TempDir dir;
        // Opens the folder to every user, so the read-only files are the only obstacle the child
        // meets.
        fs::permissions(dir.path(), fs::perms::all);
        MakeKilledSnapshot(dir.path());
        std::map<std::string, std::string> before;
        // Takes the bytes before the modes change and before any store opens the files, as the
        // reference for the comparison at the end.
        for (auto& entry : fs::directory_iterator(dir.path())) before[entry.path().filename()] = iotest::ReadFile(entry.path());
        for (const std::string& suffix : c.readOnly)
            fs::permissions(dir.path() / (std::string(PreferenceStore::FileName) + suffix),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        int status = RunUnprivileged(dir.path(), [&] {
            int pipeFd[2];
            if (pipe(pipeFd) != 0) return 80;
            // Sends stderr into a pipe so that the warning can be examined, and keeps a duplicate
            // of the old descriptor to restore it afterwards.
            int saved = dup(2);
            dup2(pipeFd[1], 2);
            // Each number names the first check that failed; 0 means all of them held.
            int result = 0;
            {
                // The store lives in its own block, so messages printed while it closes also land
                // in the pipe.
                PreferenceStore prefs(dir.path());
                if (prefs.IsPersistent())
                    result = 1;
                else if (prefs.GetString("UserProgress") != "stored")
                    result = 2;
                else if (prefs.GetInt("soundsEnabled", 1) != 0)
                    result = 3;
                else if (!prefs.SetString("UserProgress", "new") || prefs.GetString("UserProgress") != "new")
                    result = 4;
                else if (prefs.SaveFailed())
                    result = 5;
            }
            std::fflush(stderr);
            dup2(saved, 2);
            // Restoring descriptor 2 and closing this one leaves no writer, so the read below
            // returns at once even if nothing was printed.
            close(pipeFd[1]);
            // The buffer is zeroed and the read stops one byte short of its end, so strstr always
            // finds a terminator.
            char buffer[4096] = {};
            ssize_t n = read(pipeFd[0], buffer, sizeof buffer - 1);
            if (result == 0 && (n <= 0 || !std::strstr(buffer, "cannot be written") || !std::strstr(buffer, "memory")))
                result = 6;
            // Shows the captured text on the real stderr, which would otherwise be lost in the
            // pipe.
            if (result) std::fprintf(stderr, "%s\n", buffer);
            return result;
        });
        EXPECT_EQ(status, 0);
        // Nothing was written to the files that were found.
        for (const std::string& suffix : c.readOnly) {
            std::string name = std::string(PreferenceStore::FileName) + suffix;
            // Only the files made read-only are compared.
            if (before.count(name)) EXPECT_EQ(iotest::ReadFile(dir.path() / name), before[name]) << name;
        }
    }
}

// A disk that starts failing after the store is open: every write through SQLite's file layer
// fails from the moment `failing` is set.
struct FailingVfs {
    // SQLite takes plain function pointers, so the lambdas below cannot capture anything and reach
    // their state through these statics. One installation at a time is therefore the limit.
    static inline bool failing = false;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_vfs* base = nullptr;
    static inline sqlite3_io_methods methods{};
    static inline const sqlite3_io_methods* baseMethods = nullptr;

    // SQLite sees this as a sqlite3_file, so base must remain the first member. The real file
    // object lies directly behind the struct, and real points to it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static void Install() {
        base = sqlite3_vfs_find(nullptr);
        // Starts as a copy of the default layer, so every operation that is not replaced below
        // behaves as before.
        vfs = *base;
        vfs.zName = "failing";
        // SQLite allocates this many bytes for each open file. If File takes 16 bytes and the
        // default layer 120, it must be 136, or the real file would run past the block.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
            File* file = reinterpret_cast<File*>(f);
            file->real = reinterpret_cast<sqlite3_file*>(file + 1);
            int rc = base->xOpen(base, name, file->real, flags, out);
            if (rc != SQLITE_OK) {
                // With no method table SQLite does not call xClose on a file that failed to open.
                file->base.pMethods = nullptr;
                return rc;
            }
            // One method table serves all files and is refilled at each open. That works because
            // the wrappers go through Real(f)->pMethods, so each file reaches its own methods.
            baseMethods = file->real->pMethods;
            methods = *baseMethods;
            methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
            // Only writes look at failing. Reads, locks and truncation go on working, so the store
            // can still answer and roll back.
            methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return failing ? SQLITE_IOERR_WRITE : Real(f)->pMethods->xWrite(Real(f), b, n, o);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
            methods.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
            methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
            methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
            methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
            methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
            // WAL mode shares its index between connections through the four shm calls, so they
            // have to be forwarded too.
            methods.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p); };
            methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
            methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            methods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
            // Version 3 adds xFetch and xUnfetch, which are copied but not wrapped and would
            // receive a File where they expect the real one. Capping at 2 keeps SQLite from
            // calling them.
            methods.iVersion = std::min(baseMethods->iVersion, 2);
            file->base.pMethods = &methods;
            return SQLITE_OK;
        };
        // The 1 makes this the default layer, so a store that opens its file without naming a
        // layer gets it. Install must therefore run before the store is built.
        sqlite3_vfs_register(&vfs, 1);
    }
    // Call this only after the connections opened through the layer are closed, since they still
    // use its tables.
    static void Uninstall() {
        sqlite3_vfs_unregister(&vfs);
        failing = false;
    }
};

TEST(PreferenceStoreWritable, AWriteThatFailsLaterIsSaidOncePerRunAndABatchIsNeverStoredInPart) {
    iotest::TempDir dir;
    FailingVfs::Install();
    {
        PreferenceStore prefs(dir.path());
        ASSERT_TRUE(prefs.IsPersistent());
        // Stored while the disk works; this is the value that must come back at the end.
        ASSERT_TRUE(prefs.SetString("UserProgress", "kept"));
        EXPECT_FALSE(prefs.SaveFailed());
        FailingVfs::failing = true;
        iotest::LogCapture log;  // the log would repeat the lines on stderr
        testing::internal::CaptureStderr();
        EXPECT_FALSE(prefs.SetString("UserProgress", "lost 1"));
        EXPECT_FALSE(prefs.SetString("UserProgress", "lost 2"));
        {
            PreferenceStore::Batch batch(&prefs);
            prefs.SetString("UserProgress", "lost 3");
            prefs.SetString("CurrentLevel", "lost 4");
        }
        // Taken after the batch has ended, so a message printed by its failing end is counted as
        // well.
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(prefs.SaveFailed());
        // Said once, however many writes fail.
        std::size_t first = err.find("may not be kept");
        ASSERT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.find("may not be kept", first + 1), std::string::npos) << err;
        // The disk works again before prefs closes, so the final checks also show that closing
        // does not bring the lost writes back.
        FailingVfs::failing = false;
    }
    FailingVfs::Uninstall();
    // Opened through SQLite's usual file layer again. Neither value from the batch may appear, not
    // even the one for a key that had no earlier value.
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.GetString("UserProgress"), "kept");
    EXPECT_FALSE(prefs.HasKey("CurrentLevel"));
}

}  // namespace
