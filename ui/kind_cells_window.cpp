#include "ui/kind_cells_window.h"

#include <algorithm>

#include "level/geometry.h"

KindCellsWindow::KindCellsWindow(wxWindow* parent, wxWindowID id, const TileGraphics& graphics,
                                 int columns)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER, "panel"),
      m_graphics(graphics),
      m_columns(columns)
{
    // The whole area is painted by the view; the system never erases it first.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    SetCellPixels(FromDIP(kLargeCellPixels));
    Bind(wxEVT_DPI_CHANGED, &KindCellsWindow::OnDpiChanged, this);
}

KindCellsWindow::~KindCellsWindow() = default;

void KindCellsWindow::SetCellPixels(int pixels)
{
    pixels = std::max(1, pixels);
    if (pixels == m_cellPixels)
        return;
    m_cellPixels = pixels;
    const wxSize row(m_columns * pixels, pixels);
    SetClientSize(row);
    // Sizers lay a plain window out at its minimum size, not its current one.
    SetMinClientSize(row);
    Refresh(false);
}

void KindCellsWindow::DrawKind(wxDC& dc, int kind, int column)
{
    m_cells.DrawCell(m_graphics, m_cellPixels, kind, dc, column, 0);
}

void KindCellsWindow::OnDpiChanged(wxDPIChangedEvent& event)
{
    SetCellPixels(FromDIP(kLargeCellPixels));
    event.Skip();  // the main window lays itself out again after its views
}
