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
