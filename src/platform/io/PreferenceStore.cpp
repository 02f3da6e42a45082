#include "platform/io/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Said on stderr and in the log (the log may itself be stderr; the repeat is harmless).
void Report(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    Log(line);
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Resets a cached statement when the scope ends, so that it never holds a read transaction.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

struct PreferenceStore::Impl {
    sqlite3* db = nullptr;
    bool syncToDisk = false;
    Statement get, set, del, all, keys, copy, same, dataVersion;
    int batchDepth = 0;
    bool batchOpen = false;    // the outermost batch began a transaction
    bool batchBroken = false;  // ... which SQLite rolled back after a failed write

    ~Impl() { Close(); }

    void Close() {
        for (Statement* s : {&get, &set, &del, &all, &keys, &copy, &same, &dataVersion}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Opens the file and checks that it is a sound database with our table. Returns the SQLite
    // result code of the first failure (SQLITE_OK on success); `message` says what failed.
    // `opened` tells whether the file itself could be opened, so that a failure afterwards is
    // about its contents.
    int Open(const std::string& file, bool inMemory, std::string& message, bool* opened = nullptr) {
        Close();
        if (opened) *opened = false;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            message = Error();
            return rc;
        }
        if (opened) *opened = true;
        sqlite3_extended_result_codes(db, 0);
        sqlite3_busy_timeout(db, 2000);
        // Everything up to the last Prepare only reads, so a file that turns out not to be ours
        // is moved aside exactly as it was found.
        // Reading the schema is the first access to the file: garbage fails here with NOTADB.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = CheckIntegrity(message);
        if (rc == SQLITE_OK && !HasTable())
            rc = sqlite3_exec(db,
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
        // An existing "prefs" table of another shape fails these with SQLITE_ERROR.
        if (rc == SQLITE_OK) rc = PrepareAll();
        if (rc == SQLITE_OK && !inMemory) {
            // WAL: a commit appends to the log before the call returns, so once the write is in
            // the file system a killed process loses nothing. FULL also syncs the log at every
            // commit (power cuts); NORMAL syncs only at checkpoints, which keeps the file
            // consistent but may drop the last commits on a power cut.
            rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, syncToDisk ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                                  nullptr, nullptr);
        }
        if (rc != SQLITE_OK && message.empty()) message = Error();
        return rc;
    }

    int PrepareAll() {
        int rc = Prepare("SELECT value FROM prefs WHERE key = ?1", get);
        if (rc == SQLITE_OK)
            rc = Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         set);
        if (rc == SQLITE_OK) rc = Prepare("DELETE FROM prefs WHERE key = ?1", del);
        if (rc == SQLITE_OK) rc = Prepare("SELECT key, value FROM prefs ORDER BY key", all);
        // substr keeps the prefix test byte-wise (LIKE and GLOB treat some bytes specially).
        if (rc == SQLITE_OK)
            rc = Prepare("SELECT key FROM prefs WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", keys);
        if (rc == SQLITE_OK)
            rc = Prepare("INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1 "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         copy);
        if (rc == SQLITE_OK)
            rc = Prepare("SELECT a.value IS b.value AND typeof(a.value) = typeof(b.value) "
                         "FROM prefs a, prefs b WHERE a.key = ?1 AND b.key = ?2",
                         same);
        if (rc == SQLITE_OK) rc = Prepare("PRAGMA data_version", dataVersion);
        return rc;
    }

    // Whether the open file takes a write: a read-only file, or -wal and -shm companions that
    // cannot be written, or a disk that fails. The test write stores the schema's user version
    // again, which leaves every key as it was.
    bool CanWrite(std::string& why) {
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";
            return false;
        }
        int version = 0;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        std::string sql = "PRAGMA user_version = " + std::to_string(version);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = "a test write failed: " + Error();
            return false;
        }
        return true;
    }

    // Replaces the open file by a copy of it in memory: reads see what the file holds, writes
    // stay in memory. The file is only read.
    bool MoveToMemory(std::string& message) {
        sqlite3* mem = nullptr;
        if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            message = "out of memory";
            sqlite3_close_v2(mem);
            return false;
        }
        sqlite3_backup* backup = sqlite3_backup_init(mem, "main", db, "main");
        int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(mem);
        if (backup) sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            message = std::string("copying into memory failed: ") + sqlite3_errmsg(mem);
            sqlite3_close_v2(mem);
            return false;
        }
        Close();
        db = mem;
        sqlite3_extended_result_codes(db, 0);
        rc = PrepareAll();
        if (rc != SQLITE_OK) message = Error();
        return rc == SQLITE_OK;
    }

    bool HasTable() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &st,
                               nullptr) != SQLITE_OK)
            return false;
        bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

    int Prepare(const char* sql, Statement& s) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr);
    }

    // quick_check walks every page: a truncated file that still has a valid header shows up
    // here as missing pages.
    int CheckIntegrity(std::string& message) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string verdict = text ? text : "";
            rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            if (rc != SQLITE_OK) message = "integrity check failed: " + verdict;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc;
    }

    // A value row of `get`; nullptr when absent.
    sqlite3_stmt* Find(std::string_view key) {
        sqlite3_bind_text(get.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(get.stmt);
        if (rc == SQLITE_ROW) return get.stmt;
        if (rc != SQLITE_DONE) Log("PreferenceStore: read failed: " + Error());
        return nullptr;
    }

    // Opens the file for reading only (for a copy into memory).
    int OpenReadOnly(const std::string& file) {
        Close();
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Close();
        return rc;
    }
};

namespace {

// Failures that say the file's contents are not our database. SQLITE_ERROR after a successful
// open comes from the schema: another program's database with a "prefs" table of another
// shape. Busy, permission and I/O failures are not about the contents and keep the file.
bool IsUnreadableDatabase(int rc, bool opened) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || (opened && rc == SQLITE_ERROR);
}

// Renames the file and its WAL and shared-memory companions aside, keeping all three.
std::optional<fs::path> MoveAside(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "." + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        Report("PreferenceStore: could not move " + file.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    return fs::path(target);
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& dataDir, PreferenceDurability durability)
    : _impl(std::make_unique<Impl>()), _filePath(dataDir / FileName) {
    _impl->syncToDisk = durability == PreferenceDurability::PowerLoss;
    std::string message;
    bool opened = false;
    int rc = _impl->Open(_filePath.string(), false, message, &opened);
    if (rc == SQLITE_OK && UsableOrCopied()) return;
    if (rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_IOERR) {
        // A file that only opens for reading (read-only -wal or -shm companions, for one) is
        // still read: the run starts from what it holds.
        std::error_code ec;
        if (fs::is_regular_file(_filePath, ec) && _impl->OpenReadOnly(_filePath.string()) == SQLITE_OK &&
            UsableOrCopied())
            return;
    }

    if (IsUnreadableDatabase(rc, opened)) {
        _impl->Close();
        _movedAside = MoveAside(_filePath);
        if (_movedAside) {
            Report("PreferenceStore: " + _filePath.string() + " is not a readable preference database (" + message +
                   "); moved to " + _movedAside->string() + ", starting with empty preferences");
            message.clear();
            rc = _impl->Open(_filePath.string(), false, message);
            if (rc == SQLITE_OK && UsableOrCopied()) return;
        }
    }
    // Could not open (or replace) the file: keep it untouched and run from memory.
    Report("PreferenceStore: cannot use " + _filePath.string() + " (" + message +
           "); preferences are kept in memory for this run only");
    _persistent = false;
    message.clear();
    if (_impl->Open({}, true, message) != SQLITE_OK) Report("PreferenceStore: in-memory store failed: " + message);
}

bool PreferenceStore::UsableOrCopied() {
    std::string why;
    if (_impl->CanWrite(why)) return true;
    std::string message;
    if (!_impl->MoveToMemory(message)) {
        Report("PreferenceStore: " + _filePath.string() + " cannot be written (" + why + ") nor read (" + message + ")");
        _impl->Close();
        return false;
    }
    Report("PreferenceStore: " + _filePath.string() + " cannot be written (" + why +
           "); progress is kept in memory for this run only and will be lost when the game ends");
    _persistent = false;
    return true;
}

void PreferenceStore::WriteFailed(const std::string& what) {
    if (!_saveFailed)
        Report("PreferenceStore: " + what + " failed (" + _impl->Error() + "); progress made from now on may not be kept");
    else
        Log("PreferenceStore: " + what + " failed: " + _impl->Error());
    _saveFailed = true;
}

bool PreferenceStore::Write(sqlite3_stmt* st, const std::string& what, std::string_view changed) {
    ResetOnExit reset{st};
    // Commits of other connections before this write make the earlier stamps stale; the ones
    // after it are seen when a stamp is checked.
    SeeOtherWriters();
    if (auto it = _stamps.find(changed); it != _stamps.end()) it->second = ++_lastStamp;
    else _stamps.emplace(std::string(changed), ++_lastStamp);
    if (_impl->batchBroken) {
        // The batch's transaction is gone: what follows is dropped too, so that the batch is
        // never stored in part.
        Log("PreferenceStore: " + what + " dropped: its batch failed");
        return false;
    }
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        WriteFailed(what);
        if (_impl->batchOpen && sqlite3_get_autocommit(_impl->db)) _impl->batchBroken = true;
        return false;
    }
    return true;
}

void PreferenceStore::BeginBatch() {
    if (_impl->batchDepth++ > 0 || !_impl->db) return;
    _impl->batchOpen = _impl->Exec("BEGIN IMMEDIATE");
    if (!_impl->batchOpen) WriteFailed("starting a batch");
}

void PreferenceStore::EndBatch() {
    if (_impl->batchDepth == 0 || --_impl->batchDepth > 0) return;
    if (_impl->batchOpen && !sqlite3_get_autocommit(_impl->db)) {
        if (_impl->batchBroken) {
            _impl->Exec("ROLLBACK");
        } else if (!_impl->Exec("COMMIT")) {
            WriteFailed("storing a batch");
            _impl->Exec("ROLLBACK");
        }
    }
    _impl->batchOpen = false;
    _impl->batchBroken = false;
}

PreferenceStore::Batch::Batch(PreferenceStore* store) : _store(store) {
    if (_store) _store->BeginBatch();
}

PreferenceStore::Batch::~Batch() {
    if (_store) _store->EndBatch();
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::HasKey(std::string_view key) const {
    if (!_impl->get.stmt) return false;
    ResetOnExit reset{_impl->get.stmt};
    return _impl->Find(key) != nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (!_impl->get.stmt) return defaultValue;
    ResetOnExit reset{_impl->get.stmt};
    sqlite3_stmt* row = _impl->Find(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return defaultValue;
    sqlite3_int64 v = sqlite3_column_int64(row, 0);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!_impl->get.stmt) return std::string(defaultValue);
    ResetOnExit reset{_impl->get.stmt};
    sqlite3_stmt* row = _impl->Find(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    int size = sqlite3_column_bytes(row, 0);
    return std::string(text ? text : "", static_cast<std::size_t>(size));
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    if (!_impl->set.stmt) return false;
    sqlite3_stmt* st = _impl->set.stmt;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st, 2, value);
    return Write(st, "writing " + std::string(key), key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!_impl->set.stmt) return false;
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log("PreferenceStore: value of " + std::string(key) + " is too large");
        return false;
    }
    sqlite3_stmt* st = _impl->set.stmt;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // An empty string_view may have a null data(); SQLite would store NULL for it.
    sqlite3_bind_text(st, 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return Write(st, "writing " + std::string(key), key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!_impl->del.stmt) return false;
    sqlite3_stmt* st = _impl->del.stmt;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Write(st, "deleting " + std::string(key), key);
}

bool PreferenceStore::CopyKey(std::string_view from, std::string_view to) {
    if (!_impl->copy.stmt || !HasKey(from)) return false;
    sqlite3_stmt* st = _impl->copy.stmt;
    sqlite3_bind_text(st, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
    return Write(st, "copying " + std::string(from) + " to " + std::string(to), to);
}

void PreferenceStore::SeeOtherWriters() const {
    sqlite3_stmt* st = _impl->dataVersion.stmt;
    if (!st) {  // nothing tells: every stamp so far may be stale
        _staleUpTo = _lastStamp;
        return;
    }
    ResetOnExit reset{st};
    long long version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -2;
    // A version that cannot be read counts as a change; the first one read is the baseline.
    if ((_dataVersion != -1 && version != _dataVersion) || version == -2) _staleUpTo = _lastStamp;
    _dataVersion = version;
}

std::uint64_t PreferenceStore::ChangeStamp(std::string_view key) const {
    auto it = _stamps.find(key);
    return it == _stamps.end() ? 0 : it->second;
}

bool PreferenceStore::UnchangedSince(std::string_view key, std::uint64_t stamp) const {
    if (stamp == 0 || _saveFailed || !_impl->db) return false;
    auto it = _stamps.find(key);
    if (it == _stamps.end() || it->second != stamp) return false;
    SeeOtherWriters();
    return stamp > _staleUpTo;
}

bool PreferenceStore::SameValue(std::string_view a, std::string_view b) const {
    sqlite3_stmt* st = _impl->same.stmt;
    if (!st) return false;
    ResetOnExit reset{st};
    sqlite3_bind_text(st, 1, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
    return sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
}

std::vector<std::string> PreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> out;
    sqlite3_stmt* st = _impl->keys.stmt;
    if (!st) return out;
    ResetOnExit reset{st};
    sqlite3_bind_text(st, 1, prefix.empty() ? "" : prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.emplace_back(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    return out;
}

std::map<std::string, PreferenceValue> PreferenceStore::AllEntries() const {
    std::map<std::string, PreferenceValue> out;
    sqlite3_stmt* st = _impl->all.stmt;
    if (!st) return out;
    ResetOnExit reset{st};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                out.emplace(std::move(key), static_cast<int>(v));
        } else if (sqlite3_column_type(st, 1) == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            out.emplace(std::move(key), std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1))));
        }
    }
    if (rc != SQLITE_DONE) Log("PreferenceStore: listing failed: " + _impl->Error());
    return out;
}

}  // namespace platform
