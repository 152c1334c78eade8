#ifndef PITMAZE_ROM_FILE_LOCK_H
#define PITMAZE_ROM_FILE_LOCK_H

// An advisory lock that a save holds on the file it writes back, so that
// two Pitmaze programs (two tool commands, or the editor and the tool)
// never read the same ROM and write it back one over the other. Programs
// that take no lock are not held back; the save still checks, just before
// it replaces the file, that the path names the file it read.
//
// The lock belongs to one open description of the file: other descriptors
// of the same file that the process opens and closes meanwhile (the
// in-place write opens its own) leave it in place. It ends when that
// descriptor is closed.
//
// The system's calls for it are in file_lock_posix.cpp (flock) and
// file_lock_windows.cpp (LockFileEx).

#include <string>

#include "rom/rom_file.h"

// How long a save waits for another program's save of the same file.
constexpr int kLockPatienceMilliseconds = 3000;

// Takes the exclusive lock on the open file `fd`, waiting up to
// kLockPatienceMilliseconds for another holder to let go. False with
// kFileBusy when it did not, or with the system's error.
bool LockFileForSave(int fd, int& error);

// The same lock for a file that is read, changed and written back whole
// by several Pitmaze programs (settings.ini): each write replaces the file
// by a new one, so the lock is not taken on the file itself but on a lock
// file of its own beside it ("NAME.lock"), which holds no bytes and is
// never replaced. It is made (mode 0600) when missing, never through a
// link; the lock ends when the object goes.
class LockBeside
{
public:
    LockBeside() = default;
    ~LockBeside() { Release(); }
    LockBeside(const LockBeside&) = delete;
    LockBeside& operator=(const LockBeside&) = delete;

    // The lock file of the file at `path` (bytes, as the writing layer
    // takes them).
    static std::string LockPath(const std::string& path) { return path + ".lock"; }

    // Takes the lock of the file at `path`, waiting up to
    // kLockPatienceMilliseconds for another holder. False with kFileBusy
    // only when another program holds it that long. Where no lock file can
    // be kept (a folder this user may not write, a link or a folder in its
    // place, a file system without locks) it is true without a lock, as a
    // ROM save goes on without one: Held() tells.
    bool Take(const std::string& path, int& error);
    bool Held() const { return m_fd >= 0; }

private:
    void Release();

    int m_fd = -1;
};

#endif
