#ifndef PITMAZE_ROM_CONFIG_HOME_H
#define PITMAZE_ROM_CONFIG_HOME_H

// The user's folder for programs' configuration, in which Pitmaze keeps a
// folder "pitmaze": $XDG_CONFIG_HOME on POSIX systems (empty when unset,
// then ~/.config is used), %APPDATA% on Windows. config_home_posix.cpp and
// config_home_windows.cpp.

#include <wx/string.h>

wxString UserConfigHome();

#endif
