// The writing layer's system calls on Windows: handles opened by UTF-16
// names, MoveFileExW for the rename (replace, write through), the file's
// attributes (hidden, archive...) where POSIX has its owner and mode.

#include "rom/file_system.h"

#include <random>

#include "rom/file_system_windows.h"

namespace platform {

// The longest name (one part of a path) that Windows file systems take, in
// UTF-16 units.
const size_t kLongestName = 255;

namespace {

// Sharing all three lets a file be opened here while others hold it for reading, writing or
// deletion; a narrower mode would fail with a sharing violation.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE H(NativeFile file)
{
    return reinterpret_cast<HANDLE>(file);  // NOLINT(performance-no-int-to-ptr)
}

// INVALID_HANDLE_VALUE becomes kNoFile here, so a failed CreateFileW result can go straight into
// ScopedFile or back to the caller.
NativeFile Native(HANDLE handle)
{
    return reinterpret_cast<NativeFile>(handle);
}

// Fills the status from an open handle, leaving `link` for ExamineName to decide and `owner` and
// `group` untouched.
bool Describe(HANDLE file, FileStatus& status, int& error)
{
    BY_HANDLE_FILE_INFORMATION info;
    DWORD links = 1;
    if (!GetFileInformationByHandle(file, &info)
        || !IdentityOfHandle(file, status.identity, &links, error)) {
        error = LastErrno();
        return false;
    }
    status.links = links;
    status.mode = info.dwFileAttributes;
    status.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A device such as the console can be opened by name too; the file type keeps it from passing
    // as a regular file.
    status.regular = !status.folder && GetFileType(file) == FILE_TYPE_DISK;
    return true;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

int ExamineName(const std::string& path, bool followLinks, FileStatus& status)
{
    // CreateFileW opens a folder only with backup semantics. The reparse flag opens the link
    // itself instead of its target.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS
        | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    // An access of 0 asks only for metadata, so a file this user may not read can still be
    // examined.
    ScopedFile probe(Native(
        CreateFileW(WidePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr)));
    if (!probe.IsOpen())
        return LastErrno();
    int error = 0;
    if (!Describe(H(probe.Get()), status, error))
        return error;
    // When links are followed the handle is the target's, so `link` stays false. Otherwise any
    // reparse point counts, a junction included, which then has both `link` and `folder` set.
    status.link = !followLinks && (status.mode & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (status.link)
        status.regular = false;
    return 0;
}

bool ExamineOpen(NativeFile file, FileStatus& status, int& error)
{
    return Describe(H(file), status, error);
}

// Here `mode` holds Windows attributes, so the answer comes from the status alone, which must have
// been filled in beforehand.
int WriteRefusal(const std::string& /*path*/, const FileStatus& status)
{
    return (status.mode & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;  // marked read-only
}

NativeFile CreateTemporary(const std::string& prefix, const FileStatus* like, std::string& name,
                           int& error)
{
    // The new file keeps the old one's attributes, not those that the
    // system sets itself.
    DWORD attributes = like != nullptr ? like->mode : 0;
    // Read-only is among the bits dropped: 0x23 (read-only, hidden, archive) becomes 0x22.
    attributes &= FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
        | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    // FILE_ATTRIBUTE_NORMAL is valid only by itself, so it stands in when no other bit is left.
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // Both bounds are inclusive: the array has 36 characters and a terminating null, so the last
    // index is 37 - 2 = 35.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        name = prefix;
        for (size_t i = 0; i < kTemporaryLetters; ++i)
            name += kLetters[pick(source)];
        // CREATE_NEW tests for the name and takes it in one step. Share mode 0 keeps others from
        // opening the file, and also blocks its renaming, so it must be closed before MoveOver.
        const HANDLE file = CreateFileW(WidePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                        nullptr, CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return Native(file);
        // Only a taken name is worth another try; other errors, such as a missing folder, would
        // just repeat.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            error = LastErrno();
            return kNoFile;
        }
    }
    error = EEXIST;
    return kNoFile;
}

NativeFile OpenExisting(const std::string& path, bool followLinks, int& error)
{
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        error = LastErrno();
    return Native(file);
}

NativeFile NativeOf(const RomHandle& handle)
{
    return Native(HandleOf(handle.Descriptor()));
}

bool ReadFileAt(NativeFile file, int64_t position, uint8_t* data, size_t count, size_t& got,
                int& error)
{
    return TransferAt(H(file), false, position, data, count, got, error);
}

bool WriteFileAt(NativeFile file, int64_t position, const uint8_t* data, size_t count, int& error)
{
    size_t done = 0;
    // WriteFile takes a pointer to writable memory in name only.
    return TransferAt(H(file), true, position, const_cast<uint8_t*>(data), count, done, error);
}

bool SetFileLength(NativeFile file, int64_t length, int& error)
{
    LARGE_INTEGER at;
    at.QuadPart = length;
    // SetEndOfFile cuts or extends the file at the handle's current position, so the pointer has
    // to be moved first.
    if (!SetFilePointerEx(H(file), at, nullptr, FILE_BEGIN) || !SetEndOfFile(H(file))) {
        error = LastErrno();
        return false;
    }
    return true;
}

bool FlushFile(NativeFile file, int& error)
{
    if (!FlushFileBuffers(H(file))) {
        error = LastErrno();
        return false;
    }
    return true;
}

// Expects an open handle; ScopedFile::Close filters out kNoFile and clears its field first, so it
// closes a handle once.
bool CloseFile(NativeFile file, int& error)
{
    if (!CloseHandle(H(file))) {
        error = LastErrno();
        return false;
    }
    return true;
}

// This relies on CreateTemporary having been given the old file's status as `like`; with null the
// new file has only the normal attribute.
bool CarryOver(NativeFile /*file*/, const std::string& /*target*/, const FileStatus& /*old*/)
{
    return true;  // the attributes were given when the file was made
}

bool GiveNewFileMode(NativeFile /*file*/, int& /*error*/)
{
    return true;  // a new file takes its folder's permissions
}

bool MoveOver(const std::string& from, const std::string& to, int& error)
{
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so both names must lie on the
    // same one.
    if (!MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrno();
        return false;
    }
    return true;
}

void FlushFolder(const std::string& /*folder*/)
{
    // MOVEFILE_WRITE_THROUGH made the rename durable.
}

void RemoveName(const std::string& path)
{
    (void)DeleteFileW(WidePath(path).c_str());  // else left for the next save
}

std::vector<std::string> OwnFilesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(InFolder(folder, prefix + "*")).c_str(), &found);
    // No match and an unreadable folder both end here with an empty list.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled in the first entry, hence the test at the end of the loop.
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(Utf8Path(found.cFileName));
    } while (FindNextFileW(search, &found));
    (void)FindClose(search);
    return names;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return ".";
    // A root keeps its separator: "C:\a.bin" gives "C:\", since "C:" alone means the current
    // folder of that drive. "roms\a.bin" gives "roms".
    return path.substr(0, slash == 0 || (slash == 2 && path[1] == ':') ? slash + 1 : slash);
}

std::string NameOf(const std::string& path)
{
    // The colon counts as well, so "C:a.bin" gives "a.bin"; a path ending in a separator gives an
    // empty name.
    const size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    // After a bare "C:" no separator is added, because that would turn a path relative to the
    // drive's current folder into one at its root.
    if (!folder.empty() && !IsSeparator(folder.back()) && folder.back() != ':')
        return folder + "\\" + name;
    return folder + name;
}

std::string CutName(const std::string& name, size_t room)
{
    // The limit counts UTF-16 units, so the cut is made on the wide form: with room for 3, "éabc"
    // becomes "éab", though that is 4 bytes in UTF-8.
    std::wstring wide = WidePath(name);
    if (wide.size() <= room)
        return name;
    wide.resize(room);
    return Utf8Path(wide);
}

}  // namespace platform
