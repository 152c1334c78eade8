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
    for (int y = 0; y < size; ++y) {
        const int fromY = y * height / size;
        for (int x = 0; x < size; ++x) {
            const int fromX = x * width / size;
            image.SetRGB(x, y, figure.GetRed(fromX, fromY), figure.GetGreen(fromX, fromY),
                         figure.GetBlue(fromX, fromY));
            image.SetAlpha(x, y, figure.GetAlpha(fromX, fromY));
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
