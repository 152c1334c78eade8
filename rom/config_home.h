#ifndef PITMAZE_ROM_CONFIG_HOME_H
#define PITMAZE_ROM_CONFIG_HOME_H

// The user's folder for programs' configuration, in which Pitmaze keeps a
// folder "pitmaze", as the toolkit's XDG file layout names it:
// $XDG_CONFIG_HOME as it is set, else ~/.config on POSIX systems; %APPDATA%
// on Windows. The XDG rule ignores a relative $XDG_CONFIG_HOME: the callers
// check that the folder is absolute and fall back to ~/.config.

#include <wx/string.h>

wxString UserConfigHome();

#endif
