#include "rom/file_lock.h"

#include <chrono>
#include <thread>

#include "rom/file_system_windows.h"

namespace {

// Windows locks byte ranges, and a locked range can then be neither read
// nor written through other handles. The lock therefore covers one byte
// far past the end of any ROM, which no read or write ever reaches: it
// holds back only the programs that ask for the same lock.
constexpr DWORD kLockOffsetLow = 0xFFFFFFFEU;
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFFU;

}  // namespace

bool LockFileForSave(int fd, int& error)
{
    const HANDLE file = HandleOf(fd);
    constexpr std::chrono::milliseconds kPoll(20);
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(kLockPatienceMilliseconds);
    for (;;) {
        OVERLAPPED where = {};
        where.Offset = kLockOffsetLow;
        where.OffsetHigh = kLockOffsetHigh;
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where))
            return true;
        const DWORD code = GetLastError();
        // A file system without locks leaves the save to its check before
        // the replacement, as on POSIX systems.
        if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION)
            return true;
        if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) {
            error = ErrnoOf(code);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = kFileBusy;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}
