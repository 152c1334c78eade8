#include "app/config_folder.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include "rom/config_home.h"

wxString UserConfigFolder()
{
    // The XDG base directory rule: a relative $XDG_CONFIG_HOME is ignored.
    // On Windows the configuration home is %APPDATA%.
    const wxString base = UserConfigHome();
    wxFileName folder = wxFileName::DirName(base);
    if (base.empty() || !folder.IsAbsolute()) {
        folder = wxFileName::DirName(wxGetHomeDir());
        folder.AppendDir(".config");
    }
    folder.AppendDir("pitmaze");
    return folder.GetPath();
}
