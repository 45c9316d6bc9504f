/*
 * Takes an exclusive flock on a descriptor of the directory and keeps it open in fd_, since
 * closing it gives the lock up.
 */
#include "engine/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirectoryLock::Result DataDirectoryLock::Acquire(const std::filesystem::path& dir,
                                                     std::string& reason) {
    // flock also conflicts between two opens in one process, so taking the same directory twice
    // would otherwise report HeldElsewhere.
    Release();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::HeldElsewhere;
        reason = std::strerror(error);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void DataDirectoryLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
