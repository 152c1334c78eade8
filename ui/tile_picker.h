#ifndef PITMAZE_UI_TILE_PICKER_H
#define PITMAZE_UI_TILE_PICKER_H

#include "ui/kind_cells_window.h"

#include "document/rom_document.h"

// The ten cell kinds side by side at 32x32 (a large cell of a scaled
// screen); a left or right press on one makes it the kind the canvas
// paints.
class TilePicker : public KindCellsWindow
{
public:
    // `document` and `graphics` are read for the view's whole life.
    TilePicker(wxWindow* parent, wxWindowID id, const RomDocument& document,
                         const TileGraphics& graphics);
    ~TilePicker() override;

    // Draws the ten kinds into dc, or the workspace colour before a ROM is
    // loaded.
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);
    // The name of the kind under the pointer as the tooltip.
    void OnMotion(wxMouseEvent& event);

    const RomDocument& m_document;
    wxDECLARE_EVENT_TABLE();
};

#endif
