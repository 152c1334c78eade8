#include "ui/tile_preview.h"

#include <wx/dcbuffer.h>

#include "level/geometry.h"
#include "ui/view_background.h"

wxBEGIN_EVENT_TABLE(TilePreview, wxWindow)
    EVT_PAINT(TilePreview::OnPaint)
wxEND_EVENT_TABLE()

TilePreview::TilePreview(wxWindow* parent, wxWindowID id, const RomDocument& document,
                         const TileGraphics& graphics)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER, "panel"),
      m_kind(0),
      m_document(document),
      m_graphics(graphics)
{
    // The whole area is painted here; the system never erases it first.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    SetClientSize(kLargeCellPixels, kLargeCellPixels);
    // Sizers lay a plain window out at its minimum size, not its current one.
    SetMinClientSize(wxSize(kLargeCellPixels, kLargeCellPixels));
}

TilePreview::~TilePreview() = default;

void TilePreview::SetKind(int kind)
{
    m_kind = kind;
    Refresh(false);
}

void TilePreview::Draw(wxDC& dc)
{
    if (m_document.IsLoaded())
        m_graphics.DrawCell(m_kind, dc, 0, 0, true);
    else
        FillWithWorkspaceColour(dc);
}

void TilePreview::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    Draw(dc);
}
