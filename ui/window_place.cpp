#include "ui/window_place.h"

#include <algorithm>

#include <wx/display.h>

namespace {

// How much of the window's top must be on a screen for it to be reached:
// enough of the title bar to take it with the pointer.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 24;

}  // namespace

wxRect PlaceOnScreens(const wxRect& window, const std::vector<wxRect>& screens)
{
    if (screens.empty())
        return window;
    const wxRect grip(window.x, window.y, std::max(1, window.width), kGripHeight);
    for (const wxRect& screen : screens) {
        const wxRect shown = screen.Intersect(grip);
        if (shown.width >= std::min(kGripWidth, window.width) && shown.height >= kGripHeight / 2)
            return window;
    }
    const wxRect& primary = screens.front();
    wxRect placed = window;
    placed.width = std::min(window.width, primary.width);
    placed.height = std::min(window.height, primary.height);
    placed.x = primary.x + (primary.width - placed.width) / 2;
    placed.y = primary.y + (primary.height - placed.height) / 2;
    return placed;
}

std::vector<wxRect> ScreenAreas()
{
    std::vector<wxRect> areas;
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxDisplay display(i);
        if (display.IsPrimary())
            areas.insert(areas.begin(), display.GetClientArea());
        else
            areas.push_back(display.GetClientArea());
    }
    return areas;
}
