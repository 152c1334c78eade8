#include "rom/config_home.h"

#include <wx/stdpaths.h>

wxString UserConfigHome()
{
    // The roaming application data folder, %APPDATA%.
    return wxStandardPaths::Get().GetUserConfigDir();
}
