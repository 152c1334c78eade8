#include "app/config_folder.h"

#include <wx/filename.h>

#include "rom/config_home.h"

wxString UserConfigFolder()
{
    // The toolkit gives $XDG_CONFIG_HOME as it is set; the XDG base
    // directory rule ignores a relative one, the toolkit does not.
    wxFileName folder = wxFileName::DirName(UserConfigHome());
    if (!folder.IsAbsolute()) {
        folder = wxFileName::DirName(wxFileName::GetHomeDir());
        folder.AppendDir(".config");
    }
    folder.AppendDir("pitmaze");
    return folder.GetPath();
}
