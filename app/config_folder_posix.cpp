#include "app/config_folder.h"

#include <wx/filename.h>
#include <wx/utils.h>

wxString UserConfigFolder()
{
    // The XDG base directory rule: a relative $XDG_CONFIG_HOME is ignored.
    wxString base;
    (void)wxGetEnv("XDG_CONFIG_HOME", &base);  // unset: stays empty
    wxFileName folder = wxFileName::DirName(base);
    if (base.empty() || !folder.IsAbsolute()) {
        folder = wxFileName::DirName(wxGetHomeDir());
        folder.AppendDir(".config");
    }
    folder.AppendDir("pitmaze");
    return folder.GetPath();
}
