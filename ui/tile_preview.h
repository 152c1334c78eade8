#ifndef PITMAZE_UI_TILE_PREVIEW_H
#define PITMAZE_UI_TILE_PREVIEW_H

#include "ui/kind_cells_window.h"

#include "document/rom_document.h"

// The kind that the canvas paints, alone at 32x32 (a large cell of a
// scaled screen).
class TilePreview : public KindCellsWindow
{
public:
    // `document` and `graphics` are read for the view's whole life.
    TilePreview(wxWindow* parent, wxWindowID id, const RomDocument& document,
                          const TileGraphics& graphics);
    ~TilePreview() override;

    // Shows kind (0..9).
    void SetKind(int kind);

    // Draws the kind shown into dc, or the workspace colour before a ROM is
    // loaded.
    void Draw(wxDC& dc);

    int Kind() const { return m_kind; }

private:
    void OnPaint(wxPaintEvent& event);

    int m_kind;  // CellCode shown

    const RomDocument& m_document;
    wxDECLARE_EVENT_TABLE();
};

#endif
