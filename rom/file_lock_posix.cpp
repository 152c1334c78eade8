#include "rom/file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

bool LockFileForSave(int fd, int& error)
{
    // flock, not fcntl: an fcntl lock ends when the process closes any
    // descriptor of the file, which the in-place write does.
    constexpr std::chrono::milliseconds kPoll(20);
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(kLockPatienceMilliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // A file system that keeps no such locks (some user space ones), or
        // one that keeps them only for files open for writing (NFS turns
        // them into record locks, refused with EBADF here), leaves the save
        // to its check before the replacement.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL || errno == EBADF)
            return true;
        if (errno != EWOULDBLOCK) {
            error = errno;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = kFileBusy;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}
