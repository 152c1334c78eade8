#include "ui/app_icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "ui/pitmaze_icon.xpm"

namespace {

// The figure with every pixel a square of size / width pixels. Done here
// rather than with wxImage::Scale, whose nearest-neighbour steps are in
// fixed point and come out a pixel short at some columns for a factor of 3.
wxImage Enlarged(const wxImage& figure, int size)
{
    const int width = figure.GetWidth();
    const int height = figure.GetHeight();
    wxImage image(size, size, false);
    image.SetAlpha();
    // Straight on the pixel arrays: the largest icon has 65536 pixels.
    const unsigned char* fromRgb = figure.GetData();
    const unsigned char* fromAlpha = figure.GetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < size; ++y) {
        const int fromY = y * height / size;
        for (int x = 0; x < size; ++x) {
            const int from = fromY * width + x * width / size;
            const int to = y * size + x;
            rgb[3 * to] = fromRgb[3 * from];
            rgb[3 * to + 1] = fromRgb[3 * from + 1];
            rgb[3 * to + 2] = fromRgb[3 * from + 2];
            alpha[to] = fromAlpha[from];
        }
    }
    return image;
}

}  // namespace

wxIconBundle AppIconBundle()
{
    wxImage figure(pitmaze_icon_xpm);
    figure.InitAlpha();  // the XPM's transparent colour becomes alpha 0
    wxIconBundle bundle;
    for (int size : kAppIconSizes) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(Enlarged(figure, size)));
        bundle.AddIcon(icon);
    }
    return bundle;
}
