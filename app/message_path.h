#ifndef PITMAZE_APP_MESSAGE_PATH_H
#define PITMAZE_APP_MESSAGE_PATH_H

#include <wx/string.h>

class wxWindow;

// A path (or a file's name) as a message box shows it. A message box
// breaks its lines between words only, so a long path is one line as
// wide as the path: a 255-byte name would push the box and its buttons
// off the screen. A path wider than a message's line is shortened in the
// middle ("/home/me/roms/aaaa…aaaa.nes"), keeping its start (where it is)
// and its end (the name's end and extension); a path that fits is shown
// whole. Every message that shows a path passes it through here. `parent`
// (the box's) gives the screen; without one, the first screen.
wxString PathInMessage(const wxString& path, const wxWindow* parent = nullptr);

#endif
