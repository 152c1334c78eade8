#ifndef PITMAZE_ROM_FILE_SYSTEM_H
#define PITMAZE_ROM_FILE_SYSTEM_H

// The system's calls that the one replacement algorithm of
// file_replace.cpp stands on, each small enough to be read at a glance.
// Paths are those of rom/rom_file.h (bytes on POSIX systems, UTF-8 on
// Windows); errors are errno values or the codes of rom/rom_file.h. The
// build takes file_system_posix.cpp or file_system_windows.cpp.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rom/rom_file.h"

// Kept in a namespace of their own: their short names (FolderOf, InFolder)
// are taken elsewhere by functions over the toolkit's strings.
namespace platform {

// An open file as the system knows it: a descriptor on POSIX systems, a
// handle on Windows (whose invalid handle is -1 too).
using NativeFile = intptr_t;
constexpr NativeFile kNoFile = -1;

// What a name stands for at one moment.
struct FileStatus {
    bool link = false;  // a symbolic link (only where links are not followed)
    bool folder = false;
    bool regular = false;  // a regular file (on Windows: a file on a disk)
    uint32_t links = 1;    // the names of the file (hard links)
    uint32_t owner = 0;    // POSIX: user and group; unused on Windows
    uint32_t group = 0;
    uint32_t mode = 0;  // POSIX: the permission bits; Windows: the attributes
    FileIdentity identity;
};

// Examines what `path` names, following a link when `followLinks`. 0, or
// the system's error (ENOENT when nothing has the name).
int ExamineName(const std::string& path, bool followLinks, FileStatus& status);
// Examines an open file.
bool ExamineOpen(NativeFile file, FileStatus& status, int& error);

// Why the existing regular file `path` may not be written at all, or 0:
// no write permission bit (refused even for root), no permission for this
// user, or the read-only attribute.
int WriteRefusal(const std::string& path, const FileStatus& status);

// Creates a new file for reading and writing whose name is `prefix`
// followed by kTemporaryLetters random letters, only where nothing has
// that name (never through a link); `name` is the name it got. The file
// is this user's alone until it is given its mode; on Windows it takes the
// attributes of `like` when given.
constexpr size_t kTemporaryLetters = 6;
NativeFile CreateTemporary(const std::string& prefix, const FileStatus* like, std::string& name,
                           int& error);
// Opens the existing file `path` for reading and writing; a link is
// refused (ELOOP on POSIX systems) unless `followLinks`.
NativeFile OpenExisting(const std::string& path, bool followLinks, int& error);
// The system's file of an open RomHandle.
NativeFile NativeOf(const RomHandle& handle);

// Reads up to `count` bytes at `position`; `got` is fewer only where the
// file ends. Writes all `count` bytes, a short write counting as "no space
// left". Neither moves the file's own position.
bool ReadFileAt(NativeFile file, int64_t position, uint8_t* data, size_t count, size_t& got,
                int& error);
bool WriteFileAt(NativeFile file, int64_t position, const uint8_t* data, size_t count, int& error);
bool SetFileLength(NativeFile file, int64_t length, int& error);
// Flushes the file's bytes to the disk.
bool FlushFile(NativeFile file, int& error);
bool CloseFile(NativeFile file, int& error);

// Makes the new file carry what `old` had beyond its bytes (POSIX: owner,
// group, permission bits, extended attributes with the access control
// list, all read from `target`). False when it would differ in any of them.
bool CarryOver(NativeFile file, const std::string& target, const FileStatus& old);
// Gives a file that replaces nothing the mode a new file of this user has.
bool GiveNewFileMode(NativeFile file, int& error);

// Renames `from` over `to`, which it replaces (a link there included).
bool MoveOver(const std::string& from, const std::string& to, int& error);
// Makes a rename in `folder` durable where the system needs that.
void FlushFolder(const std::string& folder);
void RemoveName(const std::string& path);
// The names in `folder` of this user's regular files whose names begin
// with `prefix`.
std::vector<std::string> OwnFilesStartingWith(const std::string& folder, const std::string& prefix);

// Path syntax: the folder of a path ("." for a bare name), its last part,
// and a name joined to a folder.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
std::string InFolder(const std::string& folder, const std::string& name);
// The start of `name` that fits in `room` units of the system's longest
// name (bytes on POSIX systems, UTF-16 units on Windows).
std::string CutName(const std::string& name, size_t room);
// The longest name the system takes, in those units.
extern const size_t kLongestName;

// An open file closed when it goes out of scope.
class ScopedFile
{
public:
    explicit ScopedFile(NativeFile file) : m_file(file) {}
    ~ScopedFile()
    {
        int ignored = 0;
        (void)Close(ignored);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    NativeFile Get() const { return m_file; }
    bool IsOpen() const { return m_file != kNoFile; }
    bool Close(int& error)
    {
        if (m_file == kNoFile)
            return true;
        const NativeFile file = m_file;
        m_file = kNoFile;
        return CloseFile(file, error);
    }

private:
    NativeFile m_file;
};

}  // namespace platform

#endif
