/*
 * Paints what a view shows while no ROM is loaded: the workspace colour, and over it a hint whose
 * text colour is chosen from that same colour. The hint draws text only, so the fill has to come
 * first.
 */
#include "ui/view_background.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/settings.h>

void FillWithWorkspaceColour(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE),
                             wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetBackground(wxNullBrush);
}

void DrawEmptyViewHint(wxDC& dc, const wxSize& size)
{
    // Black or white, whichever differs more from the workspace colour.
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    // The weights add up to 1000, so the result stays within 0..255: a grey of 171 gives 171 and
    // black text.
    const int luminance = (299 * back.Red() + 587 * back.Green() + 114 * back.Blue()) / 1000;
    dc.SetTextForeground(luminance > 128 ? *wxBLACK : *wxWHITE);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.DrawLabel(wxGetTranslation(kEmptyViewHint), wxRect(wxPoint(0, 0), size), wxALIGN_CENTER);
}
