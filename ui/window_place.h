#ifndef PITMAZE_UI_WINDOW_PLACE_H
#define PITMAZE_UI_WINDOW_PLACE_H

#include <vector>

#include <wx/gdicmn.h>

// Where a window remembered at `window` goes on screens whose usable areas
// are `screens` (the first the primary one). A window whose title bar
// would show on some screen stays where it was; one off every screen
// (a screen unplugged, another layout) is moved to the primary screen,
// keeping its size where that fits. Without screens nothing moves.
wxRect PlaceOnScreens(const wxRect& window, const std::vector<wxRect>& screens);

// The usable areas of the screens now attached, the primary one first.
std::vector<wxRect> ScreenAreas();

#endif
