// Safe replacement on Windows: the new contents go to a temporary file in
// the same folder, flushed (FlushFileBuffers), then moved over the target
// with MoveFileExW (replace, write through). Where that cannot be done the
// target is written in place, its old bytes kept to be put back. Symbolic
// links, owners and extended attributes of the POSIX version have no part
// here: the new file takes the folder's permissions and the old file's
// attributes (hidden, archive...).

#include "rom/file_replace.h"

#include <algorithm>
#include <random>
#include <vector>

#include "rom/file_system_windows.h"

namespace {

// Base files are copied through one buffer of this size, 65536 bytes, so a large ROM is never held
// whole in memory during the copy.
constexpr size_t kCopyChunk = 1 << 16;
constexpr char kTemporaryMark[] = ".pitmaze-tmp-";
constexpr size_t kTemporaryRandom = 6;
// The longest name (one part of a path) that Windows file systems take, in
// UTF-16 units.
constexpr size_t kNameMax = 255;
// Used when opening the target: other programs may keep it open, and may go on reading, writing or
// deleting it meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle closed when it goes out of scope.
class Handle
{
public:
    // Takes ownership of the handle, INVALID_HANDLE_VALUE included, so the result of CreateFileW
    // can be passed straight in and tested with Valid afterwards.
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    // Closing here loses the error. Paths that must report a failed close call Close themselves
    // first, and the destructor then finds nothing left to do.
    ~Handle() { (void)Close(); }
    // A copy would close the same handle a second time, when the system may already have given its
    // value to another object.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return m_handle; }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        if (!Valid())
            return true;
        const bool ok = CloseHandle(m_handle) != 0;
        // Cleared even when CloseHandle failed, so a handle is never closed twice.
        m_handle = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE m_handle;
};

bool WriteAllAt(HANDLE file, int64_t position, const uint8_t* data, size_t count, int& error)
{
    size_t done = 0;
    // WriteFile takes a pointer to writable memory in name only.
    return TransferAt(file, true, position, const_cast<uint8_t*>(data), count, done, error);
}

// TransferAt can succeed with fewer bytes than asked for. That counts as a failure here, so a
// half-filled buffer is neither copied into the new file nor kept as the old bytes.
bool ReadAllAt(HANDLE file, int64_t position, uint8_t* data, size_t count, int& error)
{
    size_t done = 0;
    if (!TransferAt(file, false, position, data, count, done, error))
        return false;
    if (done < count) {
        error = EIO;  // the bytes were there when the file was measured
        return false;
    }
    return true;
}

bool SetLength(HANDLE file, int64_t length, int& error)
{
    LARGE_INTEGER at;
    at.QuadPart = length;
    // SetEndOfFile cuts or extends the file at its current pointer, so the pointer has to be moved
    // first.
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        error = LastErrno();
        return false;
    }
    return true;
}

bool Flush(HANDLE file, int& error)
{
    if (!FlushFileBuffers(file)) {
        error = LastErrno();
        return false;
    }
    return true;
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    // The separator is kept for a root: "C:\a.rom" gives "C:\", because "C:" alone would mean the
    // current folder of that drive. "C:\roms\a.rom" gives "C:\roms", and "\a.rom" gives "\".
    return path.substr(0, slash == 0 || (slash == 2 && path[1] == L':') ? slash + 1 : slash);
}

std::wstring NameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name)
{
    // A folder that already ends in a separator gets no second one. After a colon none is added
    // either, since "C:a" and "C:\a" can name different files.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/' && folder.back() != L':')
        return folder + L"\\" + name;
    return folder + name;
}

// The start of the names of the temporary files that replace `target`.
std::wstring TemporaryPrefix(const std::wstring& target)
{
    const std::wstring mark(kTemporaryMark, kTemporaryMark + sizeof kTemporaryMark - 1);
    // 255 units less 13 for the mark and 6 for the random letters leave 236 for the target's own
    // name. CreateTemporary and RemoveLeftovers both build on this prefix, so a name that was cut
    // is still found when tidying up.
    const size_t room = kNameMax - mark.size() - kTemporaryRandom;
    std::wstring name = NameOf(target);
    if (name.size() > room)
        name.resize(room);
    return name + mark;
}

// Removes the temporary files that killed saves of `target` left behind.
// Called only with the lock on the file held.
void RemoveLeftovers(const std::wstring& target)
{
    const std::wstring folder = FolderOf(target);
    const std::wstring prefix = TemporaryPrefix(target);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(InFolder(folder, prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        // The wildcard accepts a tail of any length, while CreateTemporary adds exactly six
        // letters; the length test leaves other files that merely start the same way alone.
        if (name.size() == prefix.size() + kTemporaryRandom
            && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            (void)DeleteFileW(InFolder(folder, name).c_str());  // else left for the next save
    } while (FindNextFileW(search, &found));
    (void)FindClose(search);
}

// A new temporary file beside `target`, open for reading and writing.
HANDLE CreateTemporary(const std::wstring& target, DWORD attributes, std::wstring& name,
                       int& error)
{
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // Both bounds are inclusive. The array has 37 elements with its terminator, so the highest
    // index is 35, the last of the 36 letters and digits.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters / sizeof kLetters[0] - 2);
    const std::wstring start = InFolder(FolderOf(target), TemporaryPrefix(target));
    constexpr int kTries = 100;
    // CREATE_NEW fails when the name is taken, so a file already there is never opened or
    // overwritten; new letters are drawn instead. Any other error ends the search at once. After
    // 100 taken names the error is EEXIST, which InPlaceMayStillWork does not accept, so the write
    // stops there.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        name = start;
        for (size_t i = 0; i < kTemporaryRandom; ++i)
            name += kLetters[pick(source)];
        // Share mode 0 keeps other programs from opening the file while it is half written. It
        // also means that the handle must be closed before the file can be moved.
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            error = LastErrno();
            return INVALID_HANDLE_VALUE;
        }
    }
    error = EEXIST;
    return INVALID_HANDLE_VALUE;
}

bool WriteContents(HANDLE file, const NewContents& contents, int& error)
{
    if (contents.base != nullptr) {
        const HANDLE base = HandleOf(contents.base->Descriptor());
        const int64_t length = contents.base->Length();
        std::vector<uint8_t> chunk(kCopyChunk);
        // A base of 150000 bytes is copied in pieces of 65536, 65536 and 18928.
        for (int64_t at = 0; at < length; at += static_cast<int64_t>(kCopyChunk)) {
            const size_t count = static_cast<size_t>(
                std::min<int64_t>(length - at, static_cast<int64_t>(kCopyChunk)));
            if (!ReadAllAt(base, at, chunk.data(), count, error)
                || !WriteAllAt(file, at, chunk.data(), count, error))
                return false;
        }
    }
    // Written after the base's bytes so that the new ones win where the two overlap.
    if (contents.size > 0 && !WriteAllAt(file, contents.offset, contents.data, contents.size, error))
        return false;
    const int64_t end = contents.offset + static_cast<int64_t>(contents.size);
    // Only a request with neither base nor data still needs its length set: with offset 0 that
    // gives an empty file. In the other cases the writes above have already determined the length.
    return contents.base != nullptr || contents.size > 0 || SetLength(file, end, error);
}

// Errors of the replacement by a new file after which writing in place
// may still work: a folder that refuses a new file, a target held open by
// a program that does not share its deletion, no room for a second copy.
bool InPlaceMayStillWork(int error)
{
    return error == EACCES || error == EPERM || error == ENOSPC || error == EBUSY
        || error == ENAMETOOLONG;
}

enum class RenameEnd { Done, UseInPlace };

// The target is not touched until the move, so UseInPlace hands ReplaceInPlace an unchanged old
// file. It is returned only when the target exists. Done covers failures too: `outcome` and
// `error` then tell what happened.
RenameEnd ReplaceByRename(const std::wstring& target, bool exists, DWORD attributes,
                          const FileIdentity* expected, const NewContents& contents,
                          ReplaceResult& result)
{
    result = ReplaceResult();
    result.outcome = ReplaceOutcome::NotWritten;
    std::wstring temporary;
    Handle file(CreateTemporary(target, exists ? attributes : FILE_ATTRIBUTE_NORMAL, temporary,
                                result.error));
    if (!file.Valid())
        return exists && InPlaceMayStillWork(result.error) ? RenameEnd::UseInPlace
                                                           : RenameEnd::Done;
    FileIdentity written;
    // The identity is taken after the flush, when size and contents are final. Moving the file
    // within its folder keeps it the same file, so this identity also describes the target
    // afterwards.
    bool ok = WriteContents(file.Get(), contents, result.error) && Flush(file.Get(), result.error)
        && IdentityOfHandle(file.Get(), written, nullptr, result.error);
    if (!file.Close() && ok) {
        result.error = LastErrno();
        ok = false;
    }
    // Checked as late as possible, just before the move. A mismatch returns Done rather than
    // UseInPlace, as writing in place would also destroy the other program's work.
    if (ok && expected != nullptr) {
        FileIdentity now;
        int ignored = 0;
        if (!IdentifyFile(Utf8Path(target), now, ignored) || now != *expected) {
            result.error = kFileReplaced;
            (void)DeleteFileW(temporary.c_str());
            return RenameEnd::Done;
        }
    }
    // Write-through makes the call wait until the move has reached the disk, so success is not
    // reported while the rename is still pending.
    if (ok && !MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        result.error = LastErrno();
        ok = false;
    }
    if (!ok) {
        (void)DeleteFileW(temporary.c_str());
        return exists && InPlaceMayStillWork(result.error) ? RenameEnd::UseInPlace
                                                           : RenameEnd::Done;
    }
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    result.written = written;
    return RenameEnd::Done;
}

// What PutBack needs to undo an in-place write: the old bytes from `from` on, and the old length,
// which matters when the write lengthened or cut the file.
struct KeptBytes {
    int64_t from = 0;
    int64_t oldLength = 0;
    std::vector<uint8_t> bytes;
};

bool PutBack(HANDLE file, const KeptBytes& kept)
{
    int ignored = 0;
    // Setting the length after the bytes undoes growth as well. If any step fails the caller
    // reports Damaged.
    return WriteAllAt(file, kept.from, kept.bytes.data(), kept.bytes.size(), ignored)
        && SetLength(file, kept.oldLength, ignored) && Flush(file, ignored);
}

ReplaceResult ReplaceInPlace(const std::wstring& target, const FileIdentity* expected,
                             const NewContents& contents)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    result.inPlace = true;
    // OPEN_EXISTING never creates the file, so a target deleted in the meantime is an error here
    // and not a new, partly filled file.
    Handle file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        result.error = LastErrno();
        result.refused = IsWriteRefusal(result.error);
        return result;
    }
    FileIdentity now;
    if (!IdentityOfHandle(file.Get(), now, nullptr, result.error))
        return result;
    // The identity comes from the open handle, not from the path, so the file compared is the very
    // one that is written below.
    if (expected != nullptr && now != *expected) {
        result.error = kFileReplaced;
        return result;
    }
    KeptBytes kept;
    kept.oldLength = now.size;
    kept.from = contents.base != nullptr ? contents.offset : 0;
    // With a base only the overwritten stretch is kept. In a file of 100 bytes, 20 new ones at
    // offset 90 cover 90 to 100: 10 old bytes are kept, and restoring the length of 100 drops the
    // other 10. Without a base the whole old file is kept, since all of it is replaced or cut off.
    const int64_t to = contents.base != nullptr
        ? std::min(kept.oldLength, contents.offset + static_cast<int64_t>(contents.size))
        : kept.oldLength;
    // Nothing is kept when the new bytes start at or past the old end; the old length alone is
    // then enough to undo the write.
    if (to > kept.from) {
        kept.bytes.resize(static_cast<size_t>(to - kept.from));
        if (!ReadAllAt(file.Get(), kept.from, kept.bytes.data(), kept.bytes.size(), result.error))
            return result;
    }
    const int64_t end = contents.offset + static_cast<int64_t>(contents.size);
    // The length is set only without a base; with one, bytes after the new ones belong to the file
    // and stay. Each step runs only if the one before succeeded, so `error` names the first
    // failure.
    const bool written = (contents.size == 0
                          || WriteAllAt(file.Get(), contents.offset, contents.data, contents.size,
                                        result.error))
        && (contents.base != nullptr || SetLength(file.Get(), end, result.error))
        && Flush(file.Get(), result.error);
    // After a successful PutBack the outcome is still NotWritten, and `error` keeps the cause of
    // the failed write because PutBack discards its own errors.
    if (!written) {
        if (!PutBack(file.Get(), kept))
            result.outcome = ReplaceOutcome::Damaged;
        return result;
    }
    int ignored = 0;
    if (!IdentityOfHandle(file.Get(), result.written, nullptr, ignored))
        result.written = FileIdentity();  // known only as changed
    // The data is already flushed at this point, so a failed close has an outcome of its own and
    // the old bytes are not put back.
    if (!file.Close()) {
        result.outcome = ReplaceOutcome::CloseFailed;
        result.error = LastErrno();
        return result;
    }
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    return result;
}

}  // namespace

// Examines the target, refuses what may not be written, then tries the replacement by a new file
// and falls back to writing in place. Nothing is changed before the refusals have been passed.
ReplaceResult ReplaceFileContents(const std::string& path, const NewContents& contents,
                                  bool mustExist)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    if (contents.offset < 0 || path.empty()) {
        result.error = path.empty() ? ENOENT : EINVAL;
        return result;
    }
    const std::wstring target = WidePath(path);

    FileIdentity examined;
    DWORD links = 1;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    bool exists = false;
    {
        // Access 0 asks only for the file's metadata. FILE_FLAG_BACKUP_SEMANTICS is needed to open
        // a folder at all; without it a folder could not be recognised and refused with EISDIR.
        // The braces close this handle before the target is replaced.
        Handle probe(CreateFileW(target.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!probe.Valid()) {
            result.error = LastErrno();
            // A missing file is acceptable unless `mustExist` is set; the ENOENT left in `result`
            // is cleared when ReplaceByRename resets it.
            if (result.error != ENOENT || mustExist)
                return result;
        } else {
            exists = true;
            BY_HANDLE_FILE_INFORMATION info;
            if (!GetFileInformationByHandle(probe.Get(), &info)
                || !IdentityOfHandle(probe.Get(), examined, &links, result.error)) {
                result.error = LastErrno();
                return result;
            }
            attributes = info.dwFileAttributes;
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                result.error = EISDIR;
            else if (GetFileType(probe.Get()) != FILE_TYPE_DISK)
                result.error = kNotRegularFile;
            else if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
                result.error = EACCES;  // marked read-only
            if (result.error != 0) {
                result.refused = IsWriteRefusal(result.error);
                return result;
            }
        }
    }
    // The new file keeps the old one's attributes, not those that the
    // system sets itself.
    attributes &= FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
        | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    // CreateFileW expects FILE_ATTRIBUTE_NORMAL when no other attribute applies, as for a file
    // that had none of the four kept above.
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;

    // A base takes precedence because its unchanged bytes go into the result: they must come from
    // the file still at the path. Null means that there was no file to compare with.
    const FileIdentity* expected = contents.base != nullptr ? &contents.base->Identity()
                                   : exists                 ? &examined
                                                            : nullptr;
    if (contents.base != nullptr && contents.base->Locked())
        RemoveLeftovers(target);
    // Moving a new file over one of several hard links would leave the other names with the old
    // contents, so such a file goes straight to the in-place write.
    if (!exists || links <= 1) {
        if (ReplaceByRename(target, exists, attributes, expected, contents, result)
            == RenameEnd::Done)
            return result;
    }
    // Reached only for an existing target: one with several names, or one whose replacement ended
    // with UseInPlace.
    return ReplaceInPlace(target, expected, contents);
}
