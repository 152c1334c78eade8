/*
 * Chooses a zoom and a window size that fit the space at hand.
 */
#include "ui/zoom_fit.h"

int LargestFittingZoom(const wxSize& room, const std::function<wxSize(int zoom)>& need,
                       int minZoom, int maxZoom)
{
    for (int zoom = maxZoom; zoom > minZoom; --zoom) {
        const wxSize needed = need(zoom);
        if (needed.x <= room.x && needed.y <= room.y)
            return zoom;
    }
    // Returned untested, so it may not fit.
    return minZoom;
}

wxSize ComfortableRoom(const wxRect& workArea)
{
    // 85 %, multiplied before dividing to keep whole pixels: 1920 gives 1632.
    return wxSize(workArea.width * 17 / 20, workArea.height * 17 / 20);
}
