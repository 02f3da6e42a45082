#pragma once
// The key-value preference store: integers and strings under string keys, kept in one SQLite
// file (<data dir>/prefs.sqlite).
//
// Durability: the database runs in WAL mode and every write is its own transaction, committed
// before the call returns; a crash or kill -9 right after a write loses nothing and leaves the
// file readable. With PreferenceDurability::PowerLoss each commit is also synced to the disk,
// so that it survives a power cut too; that costs one fdatasync per write (0.5 ms on an idle
// disk, several ms on a busy one). The default, ProcessCrash, leaves the syncing to the WAL
// checkpoints: a power cut may lose the last writes but never corrupts the file.
//
// A file that is not a readable database (garbage, truncated, another program's database) is
// moved aside as prefs.sqlite.corrupt-<unix seconds> (never deleted), reported on stderr and in
// the debug log, and the store starts empty. If the file cannot be opened at all (no
// permission, locked by another process), the store runs in memory for this run, says so, and
// leaves the file alone.
//
// Types: a key holds either an integer or a string. GetInt of a key that holds a string (or
// GetString of an integer) returns the default, as does a missing key. Booleans are stored as
// the integers 1 and 0.
//
// Main thread only: the object is not safe for concurrent use.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

    // Every entry, ordered by key (byte-wise).
    std::map<std::string, PreferenceValue> AllEntries() const;

    const std::filesystem::path& FilePath() const { return _filePath; }
    // False when the store fell back to memory because the file could not be opened.
    bool IsPersistent() const { return _persistent; }
    // Where an unreadable file was moved at open, if that happened.
    const std::optional<std::filesystem::path>& MovedAsidePath() const { return _movedAside; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::filesystem::path _filePath;
    bool _persistent = true;
    std::optional<std::filesystem::path> _movedAside;
};

}  // namespace platform
