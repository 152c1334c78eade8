#ifndef PITMAZE_UI_SCALED_CELLS_H
#define PITMAZE_UI_SCALED_CELLS_H

#include <cstdint>
#include <vector>

#include "gfx/level_raster.h"

class wxBitmap;
class wxDC;
class wxMemoryDC;
struct TileGraphics;

// The cell pictures of a view at the size of cell its screen needs. The
// graphics hold them at 16 and 32 pixels a cell, the sizes of a screen at
// 100 %; a screen scaled to 125, 150 or 200 % needs cells of 20, 24 or 32
// pixels in place of 16 (and 40, 48 or 64 in place of 32), which are made
// here from the 16-pixel pictures by nearest neighbour, once for each
// ROM's graphics and size, so that a cell stays a single blit.
class ScaledCells
{
public:
    ScaledCells() = default;
    ~ScaledCells();
    ScaledCells(const ScaledCells&) = delete;
    ScaledCells& operator=(const ScaledCells&) = delete;

    // The pictures of `graphics` at `cellPixels` a cell: the graphics' own
    // raster at 16 pixels, else one made here (again when the graphics or
    // the size changed). Empty while the graphics are.
    const LevelRaster& Raster(const TileGraphics& graphics, int cellPixels);

    // Copies cell kind 0..9 into dest with its top-left corner at cell
    // (col, row), `cellPixels` a cell: the graphics' own blit at 16 and 32
    // pixels, else one from the pictures made here. Draws nothing while
    // the graphics are empty.
    void DrawCell(const TileGraphics& graphics, int cellPixels, int kind, wxDC& dest, int col,
                  int row);

private:
    // Makes the raster, bitmap and context at `cellPixels` a cell from the
    // graphics when they are not of them already.
    void Update(const TileGraphics& graphics, int cellPixels);
    void FreeStrip();

    LevelRaster m_raster;           // the pictures at m_raster.CellPixels() a cell
    std::vector<uint8_t> m_source;  // the 16-pixel strip they were made from
    wxBitmap* m_bitmap = nullptr;   // m_raster's strip, selected into m_dc
    wxMemoryDC* m_dc = nullptr;
};

#endif
