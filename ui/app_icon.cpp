#include "ui/app_icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "ui/pitmaze_icon.xpm"

wxIconBundle AppIconBundle()
{
    const wxImage figure(pitmaze_icon_xpm);
    wxIconBundle bundle;
    for (int size : kAppIconSizes) {
        // Nearest neighbour: whole squares of the figure's pixels, no blur.
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(figure.Scale(size, size, wxIMAGE_QUALITY_NEAREST)));
        bundle.AddIcon(icon);
    }
    return bundle;
}
