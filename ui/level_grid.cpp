#include "ui/level_grid.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

namespace {

constexpr unsigned char kDarkAlpha = 64;    // black, a quarter
constexpr unsigned char kLightAlpha = 85;   // white, a third

// A line of `length` pixels across (`across` true: one pixel high) or down
// the map, its tones in turn; drawn as a bitmap so that each pixel gets
// exactly its tone (a dashed pen is smoothed across pixel edges).
wxBitmap GridLine(int length, bool across)
{
    wxImage line(across ? length : 1, across ? 1 : length);
    line.InitAlpha();
    for (int at = 0; at < length; ++at) {
        const bool dark = (at / kGridRun) % 2 == 0;
        const unsigned char tone = dark ? 0 : 255;
        const int x = across ? at : 0;
        const int y = across ? 0 : at;
        line.SetRGB(x, y, tone, tone, tone);
        line.SetAlpha(x, y, dark ? kDarkAlpha : kLightAlpha);
    }
    return wxBitmap(line);
}

}  // namespace

void DrawLevelGrid(wxDC& dc, int cellPixels, int columns, int rows)
{
    const int width = columns * cellPixels;
    const int height = rows * cellPixels;
    const wxBitmap down = GridLine(height, false);
    for (int x = 1; x < columns; ++x)
        dc.DrawBitmap(down, x * cellPixels, 0);
    const wxBitmap across = GridLine(width, true);
    for (int y = 1; y < rows; ++y)
        dc.DrawBitmap(across, 0, y * cellPixels);
}
