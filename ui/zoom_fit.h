#ifndef PITMAZE_UI_ZOOM_FIT_H
#define PITMAZE_UI_ZOOM_FIT_H

#include <functional>

#include <wx/gdicmn.h>

// The arithmetic of choosing a zoom for a room.

// The largest zoom in minZoom..maxZoom whose `need` fits within `room`
// both ways; minZoom when none does.
int LargestFittingZoom(const wxSize& room, const std::function<wxSize(int zoom)>& need,
                       int minZoom, int maxZoom);

// The part of a screen's work area that a first window may take so that it
// fits comfortably: 15 % of each side is left for the window's frame and
// title bar (not counted in its size before it is shown), the desktop's
// panels and some of the desktop itself.
wxSize ComfortableRoom(const wxRect& workArea);

#endif
