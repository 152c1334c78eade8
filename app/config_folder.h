#ifndef PITMAZE_APP_CONFIG_FOLDER_H
#define PITMAZE_APP_CONFIG_FOLDER_H

#include <wx/string.h>

// The folder that holds this user's Pitmaze settings: "pitmaze" in
// $XDG_CONFIG_HOME when that is an absolute path, else ~/.config/pitmaze;
// on Windows %APPDATA%\pitmaze. It need not exist yet.
wxString UserConfigFolder();

#endif
