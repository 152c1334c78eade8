#ifndef PITMAZE_UI_TILE_PREVIEW_H
#define PITMAZE_UI_TILE_PREVIEW_H

#include <wx/window.h>

#include "document/rom_document.h"
#include "gfx/tile_graphics.h"

// The kind that the canvas paints, alone at 32x32.
class TilePreview : public wxWindow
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
    const TileGraphics& m_graphics;
    wxDECLARE_EVENT_TABLE();
};

#endif
