// The ROM file layer on POSIX systems: paths are the bytes the system
// takes, files are descriptors.

#include "rom/rom_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <wx/strconv.h>

#include "rom/file_identity_posix.h"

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
