#include "rom/config_home.h"

#include <wx/stdpaths.h>

wxString UserConfigHome()
{
    // The toolkit's paths object is shared by the whole program: its layout
    // is switched to XDG for this one question and then put back.
    wxStandardPaths& paths = wxStandardPaths::Get();
    const wxStandardPaths::FileLayout previous = paths.GetFileLayout();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString folder = paths.GetUserConfigDir();
    paths.SetFileLayout(previous);
    return folder;
}
