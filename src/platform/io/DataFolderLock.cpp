#include "platform/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& dir,
                                               std::unique_ptr<DataFolderLock>& lock, std::string& message) {
    const std::filesystem::path file = dir / FileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        message = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char buffer[32] = {};
            ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            std::string pid = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            message = "the game is already running with the data folder " + dir.string() +
                      (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos
                           ? std::string()
                           : " (process " + pid + ")") +
                      "; close it first, or start this one with another --data-dir";
            ::close(fd);
            return Result::HeldByOther;
        }
        message = "cannot lock " + file.string() + ": " + std::strerror(error);
        ::close(fd);
        return Result::Failed;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.reset(new DataFolderLock(fd));
    return Result::Acquired;
}

DataFolderLock::~DataFolderLock() { ::close(_fd); }

}  // namespace platform
