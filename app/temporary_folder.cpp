#include "app/temporary_folder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <wx/filename.h>

#include "rom/file_names.h"
#include "rom/rom_file.h"

TemporaryFolder::~TemporaryFolder()
{
    // A program still using a file in it (an emulator) keeps its open file.
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::u8path(PathBytes(m_path)), ignored);
    }
}

bool TemporaryFolder::Make(int& error)
{
    if (!m_path.empty())
        return true;
    // A name nobody has taken: making a folder fails when the name exists,
    // so the folder found is this run's own. Only its owner may look in.
    std::random_device random;
    const std::string base = PathBytes(wxFileName::GetTempDir()) + "/pitmaze-";
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        char suffix[16];
        (void)std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        const std::string path = base + suffix;
        error = MakeFolder(path);
        if (error == 0) {
            std::error_code ignored;
            std::filesystem::permissions(std::filesystem::u8path(path),
                                         std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ignored);
            m_path = PathText(path);
            return true;
        }
    }
    return false;
}
