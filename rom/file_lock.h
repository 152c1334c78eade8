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

#include "rom/rom_file.h"

// How long a save waits for another program's save of the same file.
constexpr int kLockPatienceMilliseconds = 3000;

// Takes the exclusive lock on the open file `fd`, waiting up to
// kLockPatienceMilliseconds for another holder to let go. False with
// kFileBusy when it did not, or with the system's error.
bool LockFileForSave(int fd, int& error);

#endif
