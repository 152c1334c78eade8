#ifndef PITMAZE_UI_KIND_CELLS_WINDOW_H
#define PITMAZE_UI_KIND_CELLS_WINDOW_H

#include <wx/window.h>

#include "gfx/tile_graphics.h"
#include "ui/scaled_cells.h"

class wxDPIChangedEvent;

// A window that shows cell kinds side by side in a row of `columns` large
// cells (the picker and the preview): 32 x 32 pixels a cell at 100 %, the
// window's FromDIP(32) on a scaled screen (40, 48 or 64 pixels at 125, 150
// or 200 %), and again when it moves to a screen of another scale. Its
// client area is exactly the row of cells.
class KindCellsWindow : public wxWindow
{
public:
    KindCellsWindow(wxWindow* parent, wxWindowID id, const TileGraphics& graphics, int columns);
    ~KindCellsWindow() override;

    int CellPixels() const { return m_cellPixels; }
    // Sets the pixels of a cell; the window takes the row's size.
    void SetCellPixels(int pixels);

protected:
    // Copies the picture of `kind` into dc at column `column`.
    void DrawKind(wxDC& dc, int kind, int column);

private:
    void OnDpiChanged(wxDPIChangedEvent& event);

    const TileGraphics& m_graphics;
    ScaledCells m_cells;
    int m_columns;
    int m_cellPixels = 0;
};

#endif
