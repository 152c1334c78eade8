#include <windows.h>

#include <string>

#include <wx/process.h>

#include "app/temporary_folder.h"
#include "rom/file_names.h"

namespace temporary_folder {

bool IsPrivateFolder(const std::string& path, bool exactMode)
{
    // The temporary folder is the user's own on Windows: a folder there
    // that is not a link (a junction) is taken as this user's.
    (void)exactMode;
    return IsFolder(path) && !IsLink(path);
}

long OwnProcessId()
{
    return static_cast<long>(::GetCurrentProcessId());
}

bool IsRunningEditor(long pid)
{
    // Any program of that number may still use the folder: it stays.
    return wxProcess::Exists(static_cast<int>(pid));
}

}  // namespace temporary_folder
