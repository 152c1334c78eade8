#include "ui/tile_picker.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/status_texts.h"
#include "ui/view_background.h"

wxBEGIN_EVENT_TABLE(TilePicker, wxWindow)
    EVT_PAINT(TilePicker::OnPaint)
    EVT_LEFT_DOWN(TilePicker::OnClick)
    EVT_RIGHT_DOWN(TilePicker::OnClick)
    EVT_MOTION(TilePicker::OnMotion)
wxEND_EVENT_TABLE()

TilePicker::TilePicker(wxWindow* parent, wxWindowID id, const RomDocument& document,
                       const TileGraphics& graphics)
    : KindCellsWindow(parent, id, graphics, kCellCodes), m_document(document)
{
}

TilePicker::~TilePicker() = default;

void TilePicker::Draw(wxDC& dc)
{
    if (m_document.IsLoaded()) {
        for (int kind = 0; kind < kCellCodes; ++kind)
            DrawKind(dc, kind, kind);
    } else {
        FillWithWorkspaceColour(dc);
    }
}

void TilePicker::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    Draw(dc);
}

void TilePicker::OnClick(wxMouseEvent& event)
{
    // Works before a load too: the kind is chosen, only not yet shown.
    int kind = event.GetX() / CellPixels();
    if (kind < 0 || kind >= kCellCodes)
        kind = 0;
    wxGetApp().SelectKind(kind);
}

void TilePicker::OnMotion(wxMouseEvent& event)
{
    const int kind = event.GetX() / CellPixels();
    if (event.GetX() < 0 || kind >= kCellCodes) {
        UnsetToolTip();
        return;
    }
    // The kind and the key that chooses it: "Tile 3 (key 3)".
    const wxString name = wxString::Format(_("%s (key %d)"), KindName(kind), kind);
    // Set only on a change, so that the tooltip shown is not restarted.
    if (GetToolTipText() != name)
        SetToolTip(name);
}
