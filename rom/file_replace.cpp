#include "rom/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kCopyChunk = 1 << 16;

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

// Writes the new contents into a temporary file beside `target` and renames
// it into place. `created` tells the caller whether a temporary file could
// be made at all (if not, nothing happened and `error` says why).
ReplaceResult ReplaceByRename(const std::string& target, const struct stat* old,
                              const NewContents& contents, bool& created)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    created = fd >= 0;
    if (!created) {
        result.error = errno;
        return result;
    }

    const mode_t mode = old != nullptr ? (old->st_mode & 07777) : NewFileMode();
    bool ok = WriteContents(fd, contents, result.error);
    if (ok && ::fchmod(fd, mode) != 0) {
        result.error = errno;
        ok = false;
    }
    if (ok && old != nullptr && ::geteuid() == 0) {
        // Root keeps the owner of the file it rewrites; nobody else can.
        (void)::fchown(fd, old->st_uid, old->st_gid);
    }
    ok = ok && Flush(fd, result.error);
    if (::close(fd) != 0 && ok) {
        result.error = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        result.error = errno;
        ok = false;
    }
    if (!ok) {
        (void)::unlink(temporary.c_str());
        return result;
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
    return result;
}

// Writes the new contents over the existing file, with the old bytes that
// they cover kept to be put back on failure.
ReplaceResult ReplaceInPlace(const std::string& target, const NewContents& contents)
{
    ReplaceResult result;
    result.outcome = ReplaceOutcome::NotWritten;
    result.inPlace = true;
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = kNotRegularFile;
        (void)::close(fd);
        return result;
    }
    // The bytes that stay are those of the base: the file opened here must
    // be that one, not another put in its place since it was read.
    if (contents.base != nullptr
        && (static_cast<uint64_t>(info.st_dev) != contents.base->Identity().device
            || static_cast<uint64_t>(info.st_ino) != contents.base->Identity().inode)) {
        result.error = kFileReplaced;
        (void)::close(fd);
        return result;
    }
    const int64_t oldLength = static_cast<int64_t>(info.st_size);

    // What the write will cover: with a base only the new bytes' place (the
    // rest is the file's own); without one the whole file, which is cut to
    // the new length.
    const int64_t keepFrom = contents.base != nullptr ? contents.offset : 0;
    const int64_t keepTo = contents.base != nullptr
        ? std::min(oldLength, contents.offset + static_cast<int64_t>(contents.size))
        : oldLength;
    std::vector<uint8_t> kept;
    if (keepTo > keepFrom) {
        kept.resize(static_cast<size_t>(keepTo - keepFrom));
        if (!ReadAllAt(fd, keepFrom, kept.data(), kept.size(), result.error)) {
            (void)::close(fd);
            return result;
        }
    }

    bool ok = contents.size == 0
        || WriteAllAt(fd, contents.offset, contents.data, contents.size, result.error);
    if (ok && contents.base == nullptr) {
        const off_t end = static_cast<off_t>(contents.offset + static_cast<int64_t>(contents.size));
        if (::ftruncate(fd, end) != 0) {
            result.error = errno;
            ok = false;
        }
    }
    ok = ok && Flush(fd, result.error);
    if (!ok) {
        int ignored = 0;
        const bool restored = WriteAllAt(fd, keepFrom, kept.data(), kept.size(), ignored)
            && ::ftruncate(fd, static_cast<off_t>(oldLength)) == 0 && Flush(fd, ignored);
        (void)::close(fd);
        if (!restored)
            result.outcome = ReplaceOutcome::Damaged;
        return result;
    }
    if (::close(fd) != 0) {
        result.outcome = ReplaceOutcome::CloseFailed;
        result.error = errno;
        return result;
    }
    result.outcome = ReplaceOutcome::Written;
    result.error = 0;
    return result;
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
    if (exists && S_ISDIR(old.st_mode)) {
        result.error = EISDIR;
        return result;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        result.error = kNotRegularFile;
        return result;
    }

    // A file marked read-only stays unwritten, although its folder would
    // take a new file in its place.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        result.error = errno;
        return result;
    }

    if (!exists || old.st_nlink <= 1) {
        bool created = false;
        result = ReplaceByRename(target, exists ? &old : nullptr, contents, created);
        // A folder that takes no new file: the existing file may still be
        // writable in place.
        const bool folderClosed = !created && (result.error == EACCES || result.error == EPERM);
        if (created || !exists || !folderClosed)
            return result;
    }
    return ReplaceInPlace(target, contents);
}
