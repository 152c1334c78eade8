#include "rom/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

void LockBeside::Release()
{
    if (m_fd >= 0)
        (void)::close(m_fd);  // ends the lock
    m_fd = -1;
}

bool LockBeside::Take(const std::string& path, int& error)
{
    Release();
    const std::string lockPath = LockPath(path);
    // Opened for writing where it may be (a network file system keeps the
    // lock only then), never through a link, never waiting on a FIFO.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    do
        fd = ::open(lockPath.c_str(), O_RDWR | kFlags, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == EACCES) {
        do
            fd = ::open(lockPath.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0)
        return true;  // no lock file can be kept here: the write goes on without
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        (void)::close(fd);
        return true;
    }
    if (!LockFileForSave(fd, error)) {
        (void)::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
