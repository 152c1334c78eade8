// The ROM file layer on POSIX systems: paths are the bytes the system
// takes, files are descriptors.

#include "rom/rom_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <wx/strconv.h>

#include "rom/file_identity_posix.h"
#include "rom/file_lock.h"

std::string PathBytes(const wxString& path)
{
    // wxFile and the file selector convert names with wxConvFileName; its
    // inverse gives back the name's own bytes, also those that are not
    // UTF-8.
    const wxCharBuffer bytes = path.mb_str(*wxConvFileName);
    if (bytes.data() == nullptr)
        return std::string();
    return std::string(bytes.data(), bytes.length());
}

wxString PathText(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

wxString StoredPathText(const std::string& path)
{
    const wxConvBrokenFileNames conversion("UTF-8");
    return wxString(path.c_str(), conversion);
}

std::string StoredPathBytes(const wxString& text)
{
    const wxConvBrokenFileNames conversion("UTF-8");
    const wxCharBuffer bytes = text.mb_str(conversion);
    return bytes.data() == nullptr ? std::string() : std::string(bytes.data(), bytes.length());
}

bool IdentifyFile(const std::string& path, FileIdentity& identity, int& error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = errno;
        return false;
    }
    identity = IdentityOf(info);
    return true;
}

RomHandle::~RomHandle()
{
    Close();
}

void RomHandle::Close()
{
    if (m_fd >= 0) {
        // Only read from: a failed close loses nothing.
        (void)::close(m_fd);
        m_fd = -1;
        m_locked = false;
    }
}

bool RomHandle::Open(const std::string& path, int& error)
{
    Close();
    // Examined first, so that a FIFO is never opened (its open would wait
    // for a writer), then again through the open file, which is what is
    // read whatever the name names meanwhile.
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = errno;
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = kNotRegularFile;
        return false;
    }
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        error = errno;
        return false;
    }
    m_path = path;
    return Examine(error);
}

bool RomHandle::OpenForSave(const std::string& path, int& error)
{
    // A save that held the lock meanwhile may have renamed a new file over
    // the path: the lock then sits on the old one, and the new one is
    // opened and locked in its turn. A few rounds are enough unless saves
    // follow each other without end, which is then a busy file.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        if (!Open(path, error))
            return false;
        if (!LockFileForSave(m_fd, error) || !Examine(error)) {
            Close();
            return false;
        }
        FileIdentity named;
        if (!IdentifyFile(path, named, error)) {
            Close();
            return false;
        }
        if (named.SameFile(m_identity)) {
            m_locked = true;
            return true;
        }
    }
    Close();
    error = kFileBusy;
    return false;
}

bool RomHandle::Examine(int& error)
{
    struct stat info;
    if (fstat(m_fd, &info) != 0) {
        error = errno;
        Close();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
        Close();
        return false;
    }
    m_identity = IdentityOf(info);
    return true;
}

bool RomHandle::ReadAt(int64_t position, uint8_t* buffer, size_t count, size_t& got,
                       int& error) const
{
    got = 0;
    if (position < 0) {
        error = EINVAL;
        return false;
    }
    while (got < count) {
        const ssize_t n = ::pread(m_fd, buffer + got, count - got,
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
