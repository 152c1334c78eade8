#include "app/temporary_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "rom/file_names.h"
#include "rom/rom_file.h"

namespace {

constexpr char kNameStart[] = "pitmaze-";
constexpr size_t kRandomLetters = 8;

void RemoveFolder(const std::string& path)
{
    // remove_all takes links inside as the links they are, never what they
    // lead to.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::u8path(path), ignored);
}

// The process number in a folder's name "pitmaze-PID-XXXXXXXX", or -1 for
// any other name.
long ProcessOfName(const std::string& name)
{
    const size_t start = sizeof kNameStart - 1;
    if (name.compare(0, start, kNameStart) != 0)
        return -1;
    const size_t dash = name.find('-', start);
    if (dash == std::string::npos || dash == start || dash - start > 10
        || name.size() != dash + 1 + kRandomLetters)
        return -1;
    for (size_t i = start; i < name.size(); ++i) {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        const bool hex = digit || (c >= 'a' && c <= 'f');
        if (i < dash ? !digit : i > dash && !hex)
            return -1;
    }
    return std::strtol(name.c_str() + start, nullptr, 10);
}

std::string TemporaryFolderBytes(const wxString& folder)
{
    return PathBytes(folder.empty() ? wxFileName::GetTempDir() : folder);
}

}  // namespace

TemporaryFolder::~TemporaryFolder()
{
    // A program still using a file in it (an emulator) keeps its open file.
    if (!m_path.empty())
        RemoveFolder(PathBytes(m_path));
}

bool TemporaryFolder::Make(int& error)
{
    if (!m_path.empty() && temporary_folder::IsPrivateFolder(PathBytes(m_path), true))
        return true;
    // Gone or no longer the folder that was made: a new one. What stands
    // under the old name now is not this program's to remove.
    m_path.clear();
    // A name nobody has taken: making a folder fails when the name exists,
    // so the folder found is this run's own. Only its owner may look in.
    std::random_device random;
    char process[24];
    (void)std::snprintf(process, sizeof process, "%ld-", temporary_folder::OwnProcessId());
    const std::string base = TemporaryFolderBytes(wxString()) + "/" + kNameStart + process;
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        char suffix[16];
        (void)std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        const std::string path = base + suffix;
        error = MakeFolder(path);
        if (error == 0) {
            std::error_code failed;
            std::filesystem::permissions(std::filesystem::u8path(path),
                                         std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, failed);
            if (failed || !temporary_folder::IsPrivateFolder(path, true)) {
                // Not a folder that only this user may enter: not used.
                error = failed ? failed.value() : EPERM;
                RemoveFolder(path);
                return false;
            }
            m_path = PathText(path);
            return true;
        }
    }
    return false;
}

void TemporaryFolder::RemoveLeftovers(const wxString& folder)
{
    const std::string where = TemporaryFolderBytes(folder);
    wxDir listing;
    {
        const wxLogNull quiet;  // a folder that cannot be listed holds nothing of ours
        if (!listing.Open(PathText(where)))
            return;
    }
    const long own = temporary_folder::OwnProcessId();
    wxString name;
    for (bool more = listing.GetFirst(&name, wxString(kNameStart) + "*", wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = listing.GetNext(&name)) {
        const std::string bytes = PathBytes(name);
        const long pid = ProcessOfName(bytes);
        if (pid <= 0 || pid == own)
            continue;
        std::string path = where;
        path += '/';
        path += bytes;
        if (temporary_folder::IsPrivateFolder(path, false)
            && !temporary_folder::IsRunningEditor(pid))
            RemoveFolder(path);
    }
}
