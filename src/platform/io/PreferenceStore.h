#pragma once
// The key-value preference store: integers and strings under string keys, kept in one SQLite
// file (<data dir>/prefs.sqlite).
//
// Durability: the database runs in WAL mode and every write is its own transaction, committed
// before the call returns; a crash or kill -9 right after a write loses nothing and leaves the
// file readable. A Batch groups writes: while one is alive, writes go into one transaction
// that is committed when the outermost Batch ends, so a kill leaves all of them or none. With PreferenceDurability::PowerLoss each commit is also synced to the disk,
// so that it survives a power cut too; that costs one fdatasync per write (0.5 ms on an idle
// disk, several ms on a busy one). The default, ProcessCrash, leaves the syncing to the WAL
// checkpoints: a power cut may lose the last writes but never corrupts the file.
//
// A file that is not a readable database (garbage, truncated, another program's database) is
// moved aside as prefs.sqlite.corrupt-<unix seconds> (never deleted), reported on stderr and in
// the debug log, and the store starts empty. If the file cannot be opened at all (no
// permission, locked by another process), the store runs in memory for this run, says so, and
// leaves the file alone. A file that opens but cannot be written (a read-only file, read-only
// -wal or -shm companions, a failing disk; found by a test write at open) is copied into
// memory whole: the run sees the stored values and its own writes, says so once on stderr and
// in the log, and leaves the file as it was. A write that fails later is reported the same
// way, once per run; SaveFailed() tells the game so that it can tell the player.
//
// Every change is committed in one of two places: Write (a write outside a batch) and EndBatch
// (the end of the outermost batch); a host that mirrors the file elsewhere hooks in there.
//
// Types: a key holds either an integer or a string. GetInt of a key that holds a string (or
// GetString of an integer) returns the default, as does a missing key. Booleans are stored as
// the integers 1 and 0.
//
// Main thread only: the object is not safe for concurrent use.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace platform {

using PreferenceValue = std::variant<int, std::string>;

enum class PreferenceDurability {
    ProcessCrash,  // committed writes survive a crash or kill -9 of the game (WAL, synchronous=NORMAL)
    PowerLoss,     // ... and a power cut (WAL, synchronous=FULL)
};

class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    // Opens or creates <dataDir>/prefs.sqlite. The folder must exist.
    explicit PreferenceStore(const std::filesystem::path& dataDir,
                             PreferenceDurability durability = PreferenceDurability::ProcessCrash);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Writers return true once the value is committed; false (with a log line) when the write
    // failed, in which case the previous value is kept.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    // Whether the value under key is still the one a write of this store left: ChangeStamp,
    // taken right after a successful write, names that value, and UnchangedSince(key, stamp)
    // stays true until a write, delete or copy through this store touches the key, another
    // connection changes the file, or any write of the store fails (a failed batch may have
    // taken the value back). A stamp of 0 (the key not written in this run) is never current.
    std::uint64_t ChangeStamp(std::string_view key) const;
    bool UnchangedSince(std::string_view key, std::uint64_t stamp) const;

    // Every entry, ordered by key (byte-wise).
    std::map<std::string, PreferenceValue> AllEntries() const;

    // Keys that start with prefix, whatever their values' types, ordered by key (byte-wise).
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    // Copies the value under `from`, of whatever type it is stored as (a value that is neither
    // an integer nor a string included), to `to`. False when `from` is absent or the write failed.
    bool CopyKey(std::string_view from, std::string_view to);
    // True when both keys are present and hold the same value of the same type.
    bool SameValue(std::string_view a, std::string_view b) const;

    // Writes made while a Batch is alive are committed together when the outermost Batch of
    // the store ends (batches nest). The end always commits what was written: a batch groups
    // writes, it does not undo them. A null store makes an empty batch.
    class Batch {
    public:
        explicit Batch(PreferenceStore* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore* _store;
    };

    const std::filesystem::path& FilePath() const { return _filePath; }
    // False when the store runs in memory because the file could not be opened or written.
    bool IsPersistent() const { return _persistent; }
    // True once a write (or a batch's commit) failed in this run.
    bool SaveFailed() const { return _saveFailed; }
    // Where an unreadable file was moved at open, if that happened.
    const std::optional<std::filesystem::path>& MovedAsidePath() const { return _movedAside; }

private:
    // True when the open file takes writes, or when it was copied into memory because it
    // does not; false (file closed) when neither.
    bool UsableOrCopied();
    void BeginBatch();
    void EndBatch();
    // Records a failed write: the first one of the run is said on stderr.
    void WriteFailed(const std::string& what);
    // changed: the key the statement changes (its stamp is renewed whether or not the write
    // succeeds).
    bool Write(sqlite3_stmt* st, const std::string& what, std::string_view changed);
    // Notices a commit by another connection: every stamp taken before it stops being current.
    void SeeOtherWriters() const;

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::filesystem::path _filePath;
    bool _persistent = true;
    bool _saveFailed = false;
    std::optional<std::filesystem::path> _movedAside;
    // Change stamps: the last one given, the stamp of each key changed in this run, stamps up to
    // which are stale because another connection wrote, and the file's data version then.
    mutable std::uint64_t _lastStamp = 0;
    std::map<std::string, std::uint64_t, std::less<>> _stamps;
    mutable std::uint64_t _staleUpTo = 0;
    mutable long long _dataVersion = -1;
};

}  // namespace platform
