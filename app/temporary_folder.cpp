#include "app/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <wx/filename.h>

#include "rom/rom_file.h"

TemporaryFolder::~TemporaryFolder()
{
    // A program still using a file in it (an emulator) keeps its open file.
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(PathBytes(m_path), ignored);
    }
}

bool TemporaryFolder::Make(int& error)
{
    if (!m_path.empty())
        return true;
    std::string pattern = PathBytes(wxFileName::GetTempDir()) + "/pitmaze-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        error = errno;
        return false;
    }
    m_path = wxString(pattern.c_str(), *wxConvFileName);
    return true;
}
