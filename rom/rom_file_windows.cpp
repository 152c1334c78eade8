// The ROM file layer on Windows: paths are UTF-8, opened by their UTF-16
// names; a file is the system's handle, held as a C library descriptor so
// that the shared declarations stay as they are.

#include "rom/rom_file.h"

#include <fcntl.h>

#include "rom/file_system_windows.h"

namespace {

// Sharing that lets other programs read, write, rename and delete the file
// while Pitmaze holds it open, as on POSIX systems: a save may then rename
// a new file over the one it read.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the file or folder at `path` for `access` (0: only to examine it).
HANDLE OpenPath(const std::string& path, DWORD access)
{
    return CreateFileW(WidePath(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Why what `file` is cannot be read as a ROM, or 0 for a regular file.
int NotAFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info))
        return LastErrno();
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    if (GetFileType(file) != FILE_TYPE_DISK)
        return kNotRegularFile;
    return 0;
}

}  // namespace

std::string PathBytes(const wxString& path)
{
    // The toolkit's names are UTF-16 on Windows, like the system's; UTF-8
    // carries all of them.
    const wxScopedCharBuffer bytes = path.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

wxString PathText(const std::string& path)
{
    return wxString::FromUTF8(path.data(), path.size());
}

wxString StoredPathText(const std::string& path)
{
    return PathText(path);
}

std::string StoredPathBytes(const wxString& text)
{
    return PathBytes(text);
}

bool IdentifyFile(const std::string& path, FileIdentity& identity, int& error)
{
    const HANDLE file = OpenPath(path, 0);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastErrno();
        return false;
    }
    const bool ok = IdentityOfHandle(file, identity, nullptr, error);
    CloseHandle(file);
    return ok;
}

RomHandle::~RomHandle()
{
    Close();
}

void RomHandle::Close()
{
    if (m_fd >= 0) {
        // Only read from: a failed close loses nothing. Closing the
        // descriptor closes the handle and ends its lock.
        (void)_close(m_fd);
        m_fd = -1;
        m_locked = false;
    }
}

bool RomHandle::Open(const std::string& path, int& error)
{
    Close();
    // A pipe or a device is refused before it is opened for reading.
    const HANDLE probe = OpenPath(path, 0);
    if (probe == INVALID_HANDLE_VALUE) {
        error = LastErrno();
        return false;
    }
    error = NotAFile(probe);
    CloseHandle(probe);
    if (error != 0)
        return false;
    const HANDLE file = OpenPath(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastErrno();
        return false;
    }
    m_fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (m_fd < 0) {
        error = EMFILE;
        CloseHandle(file);
        return false;
    }
    m_path = path;
    return Examine(error);
}

bool RomHandle::Examine(int& error)
{
    const HANDLE file = HandleOf(m_fd);
    error = NotAFile(file);
    if (error != 0 || !IdentityOfHandle(file, m_identity, nullptr, error)) {
        Close();
        return false;
    }
    return true;
}
