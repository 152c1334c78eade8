// The writing layer's system calls on POSIX systems: descriptors, stat,
// rename, and the owner, mode and extended attributes of a file.

#include "rom/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "rom/file_identity_posix.h"

namespace platform {

const size_t kLongestName = NAME_MAX;

namespace {

void Describe(const struct stat& info, FileStatus& status)
{
    status.link = S_ISLNK(info.st_mode);
    status.folder = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    status.links = static_cast<uint32_t>(info.st_nlink);
    status.owner = info.st_uid;
    status.group = info.st_gid;
    status.mode = info.st_mode & 07777;
    status.identity = IdentityOf(info);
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
        if (got < 0
            || ::fsetxattr(fd, name.c_str(), value.data(), static_cast<size_t>(got), 0) != 0)
            return false;
    }
    return true;
}

int Fd(NativeFile file)
{
    return static_cast<int>(file);
}

}  // namespace

int ExamineName(const std::string& path, bool followLinks, FileStatus& status)
{
    struct stat info;
    const int done = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (done != 0)
        return errno;
    Describe(info, status);
    return 0;
}

bool ExamineOpen(NativeFile file, FileStatus& status, int& error)
{
    struct stat info;
    if (::fstat(Fd(file), &info) != 0) {
        error = errno;
        return false;
    }
    Describe(info, status);
    return true;
}

int WriteRefusal(const std::string& path, const FileStatus& status)
{
    // A file without any write permission bit is marked read-only, also
    // for root, whom the system would let write it.
    if ((status.mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    // A file this user may not write stays unwritten, although its folder
    // would take a new file in its place.
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

NativeFile CreateTemporary(const std::string& prefix, const FileStatus* /*like*/, std::string& name,
                           int& error)
{
    name = prefix + std::string(kTemporaryLetters, 'X');
    const int fd = ::mkstemp(&name[0]);  // O_EXCL, mode 0600
    if (fd < 0)
        error = errno;
    return fd;
}

NativeFile OpenExisting(const std::string& path, bool followLinks, int& error)
{
    const int flags = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        error = errno;
    return fd;
}

NativeFile NativeOf(const RomHandle& handle)
{
    return handle.Descriptor();
}

bool ReadFileAt(NativeFile file, int64_t position, uint8_t* data, size_t count, size_t& got,
                int& error)
{
    got = 0;
    while (got < count) {
        const ssize_t n = ::pread(Fd(file), data + got, count - got,
                                  static_cast<off_t>(position + static_cast<int64_t>(got)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0)
            break;  // the end of the file
        got += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFileAt(NativeFile file, int64_t position, const uint8_t* data, size_t count, int& error)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(Fd(file), data + done, count - done,
                                   static_cast<off_t>(position + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SetFileLength(NativeFile file, int64_t length, int& error)
{
    if (::ftruncate(Fd(file), static_cast<off_t>(length)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool FlushFile(NativeFile file, int& error)
{
    if (::fsync(Fd(file)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool CloseFile(NativeFile file, int& error)
{
    if (::close(Fd(file)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool CarryOver(NativeFile file, const std::string& target, const FileStatus& old)
{
    // Root may give any owner; other users only their own name and a group
    // of theirs.
    const int fd = Fd(file);
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    // Owner first: a change of owner clears the setgid bit, which the mode
    // then puts back.
    if ((now.st_uid != old.owner || now.st_gid != old.group)
        && ::fchown(fd, old.owner, old.group) != 0)
        return false;
    if (::fchmod(fd, old.mode) != 0 || !CopyAttributes(target, fd))
        return false;
    // The system may drop a bit that this user cannot set (setgid for a
    // group the user is not in).
    return ::fstat(fd, &now) == 0 && now.st_uid == old.owner && now.st_gid == old.group
        && (now.st_mode & 07777) == old.mode;
}

bool GiveNewFileMode(NativeFile file, int& error)
{
    if (::fchmod(Fd(file), NewFileMode()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool MoveOver(const std::string& from, const std::string& to, int& error)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

void FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        (void)::close(fd);
    }
}

void RemoveName(const std::string& path)
{
    (void)::unlink(path.c_str());  // what cannot be removed stays for the next save
}

std::vector<std::string> OwnFilesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return names;  // nothing that can be seen
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat info;
        if (name.compare(0, prefix.size(), prefix) == 0
            && ::lstat(InFolder(folder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == user)
            names.push_back(name);
    }
    (void)::closedir(listing);
    return names;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string CutName(const std::string& name, size_t room)
{
    return name.size() > room ? name.substr(0, room) : name;
}

}  // namespace platform
