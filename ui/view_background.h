#ifndef PITMAZE_UI_VIEW_BACKGROUND_H
#define PITMAZE_UI_VIEW_BACKGROUND_H

#include <wx/translation.h>

class wxDC;
class wxSize;

// Fills the whole of dc with the system's application-workspace colour:
// what the views show before a ROM is loaded. The dc's background brush is
// reset afterwards.
void FillWithWorkspaceColour(wxDC& dc);

// The hint on the level view before the first load (English; drawn
// translated).
constexpr char kEmptyViewHint[] = wxTRANSLATE("Open a ROM with File > Load File (Ctrl+O)");

// Writes kEmptyViewHint centred in an area of `size`, in a colour that
// stands out from the workspace colour.
void DrawEmptyViewHint(wxDC& dc, const wxSize& size);

#endif
