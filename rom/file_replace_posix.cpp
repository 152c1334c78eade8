#include "rom/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rom/file_identity_posix.h"

namespace {

constexpr size_t kCopyChunk = 1 << 16;

// What a temporary file's name adds to the name of the file it replaces:
// it tells a user who finds one left by a killed save what it is.
constexpr char kTemporaryMark[] = ".pitmaze-tmp-";
constexpr size_t kTemporaryRandom = 6;  // the X's of mkstemp

// Writes all `count` bytes at `position`. False with errno's value in
// `error` on failure, a short write counting as "no space left".
bool WriteAllAt(int fd, int64_t position, const uint8_t* data, size_t count, int& error)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd, data + done, count - done,
                                   static_cast<off_t>(position + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly `count` bytes at `position`; a file that ends early is an
// error here (EIO), since the bytes were there when it was measured.
bool ReadAllAt(int fd, int64_t position, uint8_t* data, size_t count, int& error)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, data + done, count - done,
                                  static_cast<off_t>(position + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Flush(int fd, int& error)
{
    if (::fsync(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// The file a path finally names: a symbolic link is followed, so that the
// link stays and its target is replaced. A path that is not a link, or a
// dangling one, stays as it is.
std::string FinalTarget(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The start of the names of the temporary files that replace `target`:
// its own name, cut where needed so that the whole fits NAME_MAX, then the
// mark. The random letters of mkstemp follow.
std::string TemporaryPrefix(const std::string& target)
{
    const size_t room = NAME_MAX - (sizeof kTemporaryMark - 1) - kTemporaryRandom;
    std::string name = NameOf(target);
    if (name.size() > room)
        name.resize(room);
    return name + kTemporaryMark;
}

// Removes the temporary files that saves of `target` by this user left
// behind when they were killed. Called only with the lock on the file
// held, so none of them belongs to a save still going on.
void RemoveLeftovers(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;  // nothing to tidy that can be seen
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTemporaryRandom
            || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string path = folder;
        path.append("/").append(name);
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user)
            (void)::unlink(path.c_str());  // one left for the next save
    }
    (void)::closedir(listing);
}

// The bytes of `contents` in the order they go into an empty file.
bool WriteContents(int fd, const NewContents& contents, int& error)
{
    if (contents.base != nullptr) {
        const int64_t length = contents.base->Length();
        std::vector<uint8_t> chunk(kCopyChunk);
        for (int64_t at = 0; at < length; at += static_cast<int64_t>(kCopyChunk)) {
            const size_t count = static_cast<size_t>(
                std::min<int64_t>(length - at, static_cast<int64_t>(kCopyChunk)));
            if (!ReadAllAt(contents.base->Descriptor(), at, chunk.data(), count, error)
                || !WriteAllAt(fd, at, chunk.data(), count, error))
                return false;
        }
    }
    if (contents.size > 0 && !WriteAllAt(fd, contents.offset, contents.data, contents.size, error))
        return false;
    // Without a base, zeros before the offset; with one, a gap past its end.
    const int64_t end = contents.offset + static_cast<int64_t>(contents.size);
    if (contents.base == nullptr && contents.size == 0
        && ::ftruncate(fd, static_cast<off_t>(end)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The names of the extended attributes of a file (`fd` >= 0) or of the
// file at `path`. False when they cannot be listed; a file system without
// them lists none.
bool AttributeNames(int fd, const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    const auto list = [&](char* buffer, size_t size) {
        return fd >= 0 ? ::flistxattr(fd, buffer, size) : ::listxattr(path.c_str(), buffer, size);
    };
    const ssize_t size = list(nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    const ssize_t got = list(buffer.data(), static_cast<size_t>(size));
    if (got < 0)
        return false;  // changed meanwhile: not to be trusted
    for (size_t at = 0; at < static_cast<size_t>(got);) {
        names.emplace_back(&buffer[at]);
        at += names.back().size() + 1;
    }
    return true;
}

// Gives the open file `fd` exactly the extended attributes of `source`,
// its access control list among them: those it has, with their values, and
// no other (a folder's default list gives a new file one of its own). False
// when that cannot be done.
bool CopyAttributes(const std::string& source, int fd)
{
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (!AttributeNames(-1, source, wanted) || !AttributeNames(fd, std::string(), present))
        return false;
    for (const std::string& name : present) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()
            && ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    }
    for (const std::string& name : wanted) {
        const ssize_t size = ::getxattr(source.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        std::vector<char> value(static_cast<size_t>(size) + 1);
        const ssize_t got = ::getxattr(source.c_str(), name.c_str(), value.data(),
                                       static_cast<size_t>(size));
        if (got < 0 || ::fsetxattr(fd, name.c_str(), value.data(), static_cast<size_t>(got), 0) != 0)
            return false;
    }
    return true;
}

// Makes the new file `fd` carry what the old one had beyond its bytes: its
// owner and group, its permission bits (setgid included) and its extended
// attributes. Root may give any owner; other users only their own name and
// a group of theirs. False when the new file would differ in any of them.
bool CarryOver(int fd, const std::string& target, const struct stat& old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    // Owner first: a change of owner clears the setgid bit, which the mode
    // then puts back.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    if (::fchmod(fd, old.st_mode & 07777) != 0 || !CopyAttributes(target, fd))
        return false;
    // The system may drop a bit that this user cannot set (setgid for a
    // group the user is not in).
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid
        && (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Errors of the replacement by a new file after which the old file may
// still take the new bytes in place: a folder that refuses a new file or
// the rename (its permissions, a sticky folder), a disk without room for a
// second copy, a target that is a mount point, a name too long for it.
bool InPlaceMayStillWork(int error)
{
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT
        || error == EBUSY || error == ENAMETOOLONG;
}

// The part of a replacement by a new file that decides how it ended.
enum class RenameEnd {
    Done,       // written, or failed in a way that `result` tells
    UseInPlace  // nothing changed, and writing in place may work
};

// Writes the new contents into a temporary file beside `target`, gives it
// everything that the old file had, and renames it into place, but only if
// the path still names the file that was read (`expected`).
RenameEnd ReplaceByRename(const std::string& target, const struct stat* old,
                          const FileIdentity* expected, const NewContents& contents,
                          ReplaceResult& result)
{
    result = ReplaceResult();
    result.outcome = ReplaceOutcome::NotWritten;
    std::string temporary = FolderOf(target) + "/" + TemporaryPrefix(target)
        + std::string(kTemporaryRandom, 'X');
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        result.error = errno;
        return old != nullptr && InPlaceMayStillWork(result.error) ? RenameEnd::UseInPlace
                                                                   : RenameEnd::Done;
    }

    bool carried = true;
    bool ok = WriteContents(fd, contents, result.error);
    if (ok && old != nullptr) {
        carried = CarryOver(fd, target, *old);
        ok = carried;
    }
    if (ok && old == nullptr && ::fchmod(fd, NewFileMode()) != 0) {
        result.error = errno;
        ok = false;
    }
    ok = ok && Flush(fd, result.error);
    // A rename changes neither the inode nor the modification time.
    struct stat written;
    if (ok && ::fstat(fd, &written) != 0) {
        result.error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        result.error = errno;
        ok = false;
    }
    if (ok && expected != nullptr) {
        // Another program may have replaced or changed the file since it
        // was read: then it keeps that program's work.
        struct stat now;
        if (::stat(target.c_str(), &now) != 0 || IdentityOf(now) != *expected) {
            result.error = kFileReplaced;
            (void)::unlink(temporary.c_str());
            return RenameEnd::Done;
        }
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        result.error = errno;
        ok = false;
    }
    if (!ok) {
        (void)::unlink(temporary.c_str());
        const bool retry = old != nullptr && (!carried || InPlaceMayStillWork(result.error));
        return retry ? RenameEnd::UseInPlace : RenameEnd::Done;
    }

    // The rename itself is made durable by flushing the folder; a folder
    // that cannot be flushed has the new file all the same.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        (void)::close(folder);
    }
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    result.written = IdentityOf(written);
    return RenameEnd::Done;
}

// The part of the file that an in-place write covers, and the bytes it
// held there, to be put back when the write fails.
struct KeptBytes {
    int64_t from = 0;
    int64_t oldLength = 0;
    std::vector<uint8_t> bytes;
};

// Opens `target` for writing in place, refusing anything but the regular
// file that was read (`expected`, when given). -1 with `result` set when
// it cannot be.
int OpenInPlace(const std::string& target, const FileIdentity* expected, ReplaceResult& result)
{
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        result.refused = IsWriteRefusal(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
        result.error = errno;
    else if (!S_ISREG(info.st_mode))
        result.error = kNotRegularFile;
    else if (expected != nullptr && IdentityOf(info) != *expected)
        result.error = kFileReplaced;  // not the file whose bytes stay
    else
        return fd;
    (void)::close(fd);
    return -1;
}

// The bytes that the write of `contents` will cover in the open file: with
// a base only the new bytes' place (the rest is the file's own); without
// one the whole file, which is cut to the new length.
bool KeepCoveredBytes(int fd, const NewContents& contents, KeptBytes& kept, int& error)
{
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return false;
    }
    kept.oldLength = static_cast<int64_t>(info.st_size);
    kept.from = contents.base != nullptr ? contents.offset : 0;
    const int64_t to = contents.base != nullptr
        ? std::min(kept.oldLength, contents.offset + static_cast<int64_t>(contents.size))
        : kept.oldLength;
    if (to <= kept.from)
        return true;
    kept.bytes.resize(static_cast<size_t>(to - kept.from));
    return ReadAllAt(fd, kept.from, kept.bytes.data(), kept.bytes.size(), error);
}

bool WriteInPlace(int fd, const NewContents& contents, int& error)
{
    if (contents.size > 0 && !WriteAllAt(fd, contents.offset, contents.data, contents.size, error))
        return false;
    if (contents.base == nullptr) {
        const off_t end = static_cast<off_t>(contents.offset + static_cast<int64_t>(contents.size));
        if (::ftruncate(fd, end) != 0) {
            error = errno;
            return false;
        }
    }
    return Flush(fd, error);
}

bool PutBack(int fd, const KeptBytes& kept)
{
    int ignored = 0;
    return WriteAllAt(fd, kept.from, kept.bytes.data(), kept.bytes.size(), ignored)
        && ::ftruncate(fd, static_cast<off_t>(kept.oldLength)) == 0 && Flush(fd, ignored);
}

// Writes the new contents over the existing file, with the old bytes that
// they cover kept to be put back on failure.
ReplaceResult ReplaceInPlace(const std::string& target, const FileIdentity* expected,
                             const NewContents& contents)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    result.inPlace = true;
    const int fd = OpenInPlace(target, expected, result);
    if (fd < 0)
        return result;
    KeptBytes kept;
    if (!KeepCoveredBytes(fd, contents, kept, result.error)) {
        (void)::close(fd);
        return result;
    }
    struct stat written;
    if (!WriteInPlace(fd, contents, result.error)) {
        if (!PutBack(fd, kept))
            result.outcome = ReplaceOutcome::Damaged;
        (void)::close(fd);
        return result;
    }
    if (::fstat(fd, &written) != 0) {
        // Written and flushed all the same; the file is known only as it
        // was, which a later comparison then finds changed.
        written = {};
    }
    result.written = IdentityOf(written);
    if (::close(fd) != 0) {
        result.outcome = ReplaceOutcome::CloseFailed;
        result.error = errno;
        return result;
    }
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    return result;
}

// Why the existing file `old` at `target` is not to be written at all, or
// 0. A file without any write permission bit is marked read-only, also for
// root, whom the system would let write it.
int RefusalOf(const std::string& target, const struct stat& old)
{
    if (S_ISDIR(old.st_mode))
        return EISDIR;
    if (!S_ISREG(old.st_mode))
        return kNotRegularFile;
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    // A file this user may not write stays unwritten, although its folder
    // would take a new file in its place.
    if (::access(target.c_str(), W_OK) != 0)
        return errno;
    return 0;
}

}  // namespace

ReplaceResult ReplaceFileContents(const std::string& path, const NewContents& contents,
                                  bool mustExist)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    if (contents.offset < 0 || path.empty()) {
        result.error = path.empty() ? ENOENT : EINVAL;
        return result;
    }

    const std::string target = FinalTarget(path);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && (errno != ENOENT || mustExist)) {
        result.error = errno;
        return result;
    }
    if (exists) {
        result.error = RefusalOf(target, old);
        if (result.error != 0) {
            result.refused = IsWriteRefusal(result.error);
            return result;
        }
    }

    // The file that must still be there when the new contents go in: the
    // one whose unchanged bytes they keep, else the one examined here.
    const FileIdentity examined = exists ? IdentityOf(old) : FileIdentity();
    const FileIdentity* expected = contents.base != nullptr ? &contents.base->Identity()
                                   : exists                 ? &examined
                                                            : nullptr;
    if (contents.base != nullptr && contents.base->Locked())
        RemoveLeftovers(target);

    // A file with several names is written in place, so that every name
    // sees the new contents.
    if (!exists || old.st_nlink <= 1) {
        if (ReplaceByRename(target, exists ? &old : nullptr, expected, contents, result)
            == RenameEnd::Done)
            return result;
    }
    return ReplaceInPlace(target, expected, contents);
}
