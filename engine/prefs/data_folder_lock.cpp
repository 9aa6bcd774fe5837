// The data folder's lock: flock() on a file of its own, so it never meets
// the POSIX locks SQLite keeps on prefs.db, opened close-on-exec so that a
// browser started from the game does not inherit it.
#include "engine/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& cause) {
    Release();
    const std::filesystem::path file = folder / std::filesystem::path(kFileName);
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // A read-only folder may still hold the lock file of an earlier run;
        // whoever can open it can lock it.
        const int createError = errno;
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            cause = std::strerror(createError);
            return Result::NotWritable;
        }
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        close(fd);
        if (lockError == EWOULDBLOCK) return Result::InUse;
        cause = std::strerror(lockError);
        return Result::NotWritable;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // closing the only descriptor lets the lock go
    fd_ = -1;
}

}  // namespace engine
