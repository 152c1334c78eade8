#include "app/message_path.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace {

// The widest line a path may take in a message: a little over half of a
// small screen, and never more than a third of the screen the box is on,
// so that the box with its icon, margins and buttons fits with room.
constexpr int kWidestLine = 560;

}  // namespace

wxString PathInMessage(const wxString& path, const wxWindow* parent)
{
    const int index = parent != nullptr ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index))
                              .GetClientArea();
    const int widest = std::max(
        120,
        std::min(parent != nullptr ? parent->FromDIP(kWidestLine) : kWidestLine, screen.width / 3));
    // Measured a little wider than the box's own font draws it (its first
    // line may be bold), so that the shortened path surely fits.
    wxScreenDC dc;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.MakeBold();
    dc.SetFont(font);
    if (dc.GetTextExtent(path).x <= widest)
        return path;
    return wxControl::Ellipsize(path, dc, wxELLIPSIZE_MIDDLE, widest, wxELLIPSIZE_FLAGS_NONE);
}
