/*
 * Answers from a name's attributes where those suffice and opens a handle only to resolve a path;
 * failures in LookUpName and MakeFolder come back through LastErrno.
 */
#include "rom/file_names.h"

#include <vector>

#include "rom/file_system_windows.h"

namespace {

// Describes a link itself, not its target, so a dangling link still has attributes.
DWORD AttributesOf(const std::string& path)
{
    return GetFileAttributesW(WidePath(path).c_str());
}

}  // namespace

bool IsFolder(const std::string& path)
{
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int LookUpName(const std::string& path)
{
    return AttributesOf(path) != INVALID_FILE_ATTRIBUTES ? 0 : LastErrno();
}

bool IsLink(const std::string& path)
{
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

int MakeFolder(const std::string& path)
{
    return CreateDirectoryW(WidePath(path).c_str(), nullptr) ? 0 : LastErrno();
}

std::string ResolvedPath(const std::string& path)
{
    // The final path of the file itself, links followed, as "\\?\C:\...".
    const HANDLE file = CreateFileW(WidePath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::vector<wchar_t> name(MAX_PATH);
    DWORD size = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    // A size that fits leaves out the NUL; one that does not is the room needed with it: a
    // 300-character path returns 301 against 260, then 300 against 302.
    if (size >= name.size()) {
        name.resize(size + 1);
        size = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    }
    CloseHandle(file);
    // 0 is a failure; a size still too large means the path grew between the calls.
    if (size == 0 || size >= name.size())
        return std::string();
    std::wstring resolved(name.data(), size);
    const std::wstring local = L"\\\\?\\";
    const std::wstring unc = L"\\\\?\\UNC\\";
    // Tested first, since it also starts with the local prefix: \\?\UNC\server\share becomes
    // \\server\share, while \\?\C:\maps becomes C:\maps.
    if (resolved.compare(0, unc.size(), unc) == 0)
        resolved = L"\\\\" + resolved.substr(unc.size());
    else if (resolved.compare(0, local.size(), local) == 0)
        resolved = resolved.substr(local.size());
    return Utf8Path(resolved);
}
