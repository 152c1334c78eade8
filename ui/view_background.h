#ifndef PITMAZE_UI_VIEW_BACKGROUND_H
#define PITMAZE_UI_VIEW_BACKGROUND_H

class wxDC;

// Fills the whole of dc with the system's application-workspace colour:
// what the views show before a ROM is loaded. The dc's background brush is
// reset afterwards.
void FillWithWorkspaceColour(wxDC& dc);

#endif
