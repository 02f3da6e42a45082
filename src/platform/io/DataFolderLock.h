#pragma once
// One running game per data folder: the game holds an advisory lock (flock) on
// <data dir>/crossword.lock while it runs, so that a second game started on the same folder
// does not overwrite the first one's progress. The file holds the holder's process id for the
// message; it is never deleted (deleting it would let two games hold locks on two files). The
// lock goes with the process, however it ends. Programs that only read the folder do not take it.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* FileName = "crossword.lock";

    enum class Result {
        Acquired,
        HeldByOther,  // another process holds the lock
        Failed,       // the lock file could not be made or locked
    };

    // Takes the lock of dir. On HeldByOther and Failed, `message` says what happened (naming
    // the folder and, when known, the other process).
    static Result Acquire(const std::filesystem::path& dir, std::unique_ptr<DataFolderLock>& lock,
                          std::string& message);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace platform
