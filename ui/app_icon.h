#ifndef PITMAZE_UI_APP_ICON_H
#define PITMAZE_UI_APP_ICON_H

#include <wx/iconbndl.h>

// The sizes of the program's icon, as installed for the desktop (dist/icons).
constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

// The program's icon at each of those sizes: the built-in 16 x 16 figure,
// every pixel of it a square of 1 to 16 pixels, so that the window's icon
// is the same drawing as the installed PNGs and SVG at every size.
wxIconBundle AppIconBundle();

#endif
