#include "rom/file_lock.h"

#include <fcntl.h>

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

void LockBeside::Release()
{
    if (m_fd >= 0)
        (void)_close(m_fd);  // closes the handle, which ends the lock
    m_fd = -1;
}

bool LockBeside::Take(const std::string& path, int& error)
{
    Release();
    // Made when missing; a link in its place is opened as itself, never
    // followed, and then not used.
    const HANDLE file = CreateFileW(WidePath(LockPath(path)).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return true;  // no lock file can be kept here: the write goes on without
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
            != 0) {
        CloseHandle(file);
        return true;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return true;
    }
    if (!LockFileForSave(fd, error)) {
        (void)_close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
