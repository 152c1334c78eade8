#ifndef PITMAZE_ROM_FILE_SYSTEM_WINDOWS_H
#define PITMAZE_ROM_FILE_SYSTEM_WINDOWS_H

// What the Windows files of rom/ share: paths as the system's UTF-16
// names, its error codes as the errno values the rest of Pitmaze speaks,
// and the identity of an open file (volume serial number and file index
// where POSIX has device and inode).

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "rom/rom_file.h"

// The UTF-16 name of a path given in UTF-8. An invalid sequence becomes
// U+FFFD, which names no file, so that such a path is never a different
// file's name.
inline std::wstring WidePath(const std::string& path)
{
    if (path.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                         nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    if (size > 0)
        (void)MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                  &wide[0], size);
    return wide;
}

// The UTF-8 form of a UTF-16 name.
inline std::string Utf8Path(const std::wstring& path)
{
    if (path.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    if (size > 0)
        (void)WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                  &narrow[0], size, nullptr, nullptr);
    return narrow;
}

// The errno value for an error of the system (GetLastError), so that the
// callers and the messages are the same on every system.
inline int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NOT_SUPPORTED:
        return EOPNOTSUPP;
    default:
        return EIO;
    }
}

inline int LastErrno()
{
    return ErrnoOf(GetLastError());
}

// The identity of an open file. False with the system's error when it
// cannot be examined.
inline bool IdentityOfHandle(HANDLE file, FileIdentity& identity, DWORD* links, int& error)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)) {
        error = LastErrno();
        return false;
    }
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32)
                                         | info.nFileSizeLow);
    // 100-nanosecond steps since 1601.
    const uint64_t ticks = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32)
        | info.ftLastWriteTime.dwLowDateTime;
    identity.mtimeSeconds = static_cast<int64_t>(ticks / 10000000U);
    identity.mtimeNanoseconds = static_cast<int64_t>(ticks % 10000000U) * 100;
    if (links != nullptr)
        *links = info.nNumberOfLinks;
    return true;
}

// The system's handle of a descriptor that RomHandle holds.
inline HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

// Reads exactly `count` bytes at `position` (false with EIO when the file
// ends first) or writes them, at an explicit position, leaving the file's
// own position alone.
inline bool TransferAt(HANDLE file, bool write, int64_t position, uint8_t* data, size_t count,
                       size_t& done, int& error)
{
    done = 0;
    while (done < count) {
        const uint64_t at = static_cast<uint64_t>(position) + done;
        OVERLAPPED where = {};
        where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFU);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 1U << 20));
        DWORD moved = 0;
        const BOOL ok = write ? WriteFile(file, data + done, chunk, &moved, &where)
                              : ReadFile(file, data + done, chunk, &moved, &where);
        if (!ok) {
            const DWORD code = GetLastError();
            if (!write && code == ERROR_HANDLE_EOF)
                return true;  // the end of the file
            error = ErrnoOf(code);
            return false;
        }
        if (moved == 0) {
            if (write) {
                error = ENOSPC;
                return false;
            }
            return true;
        }
        done += moved;
    }
    return true;
}

#endif
