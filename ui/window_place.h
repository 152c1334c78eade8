#ifndef PITMAZE_UI_WINDOW_PLACE_H
#define PITMAZE_UI_WINDOW_PLACE_H

#include <vector>

#include <wx/gdicmn.h>

#include "app/settings.h"

class wxTopLevelWindow;

// The place of the main window kept across runs through the toolkit's
// persistence (wxPersistentRegisterAndRestore and its top-level window
// object, which reads and applies the position, the size and the maximised
// state), with the settings file's own entries ([Window] X, Y, Width,
// Height, Maximised, as Settings::WindowPlace) in place of the toolkit's
// configuration keys.

// Registers `window` with the toolkit and gives it the place in `place`,
// when one is known; the size only to a window that can be resized. The
// toolkit moves a window only when a corner of it is on a screen and keeps
// a size larger than the screen; PlaceOnScreens then fits a window larger
// than its screen to it, and brings one whose title bar would be out of
// reach onto the primary screen.
void RestoreWindowPlace(wxTopLevelWindow* window, const Settings::WindowPlace& place);

// What the toolkit reads off `window` (RestoreWindowPlace registered it),
// laid over `place`: a maximised window keeps the place it had before it
// was maximised. False, with `place` unchanged, for a minimised window,
// whose place says nothing. A window that is destroyed stores nothing.
bool RememberWindowPlace(const wxTopLevelWindow* window, Settings::WindowPlace& place);

// Where a window remembered at `window` goes on screens whose usable areas
// are `screens` (the first the primary one). A window whose title bar
// would show on some screen stays where it was, fitted to that screen: a
// width or height larger than the screen's becomes the screen's (the
// window then begins at that screen's edge). One off every screen (a
// screen unplugged, another layout) is moved to the primary screen,
// keeping its size where that fits. Without screens nothing moves.
wxRect PlaceOnScreens(const wxRect& window, const std::vector<wxRect>& screens);

// The usable areas of the screens now attached, the primary one first.
std::vector<wxRect> ScreenAreas();

#endif
