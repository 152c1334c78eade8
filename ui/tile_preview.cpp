/*
 * Shows one cell kind in a window of a single cell: SetKind stores the kind and asks for a
 * repaint, and the paint handler then draws it through Draw.
 */
#include "ui/tile_preview.h"

#include <wx/dcbuffer.h>

#include "level/geometry.h"
#include "ui/view_background.h"

wxBEGIN_EVENT_TABLE(TilePreview, wxWindow)
    EVT_PAINT(TilePreview::OnPaint)
wxEND_EVENT_TABLE()

TilePreview::TilePreview(wxWindow* parent, wxWindowID id, const RomDocument& document,
                         const TileGraphics& graphics)
    : KindCellsWindow(parent, id, graphics, 1), m_kind(0), m_document(document)
{
}

TilePreview::~TilePreview() = default;

void TilePreview::SetKind(int kind)
{
    // Stored unchecked; the caller keeps it within 0..9.
    m_kind = kind;
    Refresh(false);
}

void TilePreview::Draw(wxDC& dc)
{
    // The last argument is the cell's position, 0 whatever the kind, since the window has one
    // cell.
    if (m_document.IsLoaded())
        DrawKind(dc, m_kind, 0);
    else
        FillWithWorkspaceColour(dc);
}

void TilePreview::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    Draw(dc);
}
