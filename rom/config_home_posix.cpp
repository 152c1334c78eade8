/*
 * Reads $XDG_CONFIG_HOME alone and leaves the ~/.config fallback to the callers.
 */
#include "rom/config_home.h"

#include <wx/utils.h>

wxString UserConfigHome()
{
    wxString folder;
    (void)wxGetEnv("XDG_CONFIG_HOME", &folder);  // unset: stays empty
    return folder;
}
