#ifndef PITMAZE_GFX_TILE_GRAPHICS_H
#define PITMAZE_GFX_TILE_GRAPHICS_H

#include <cstdint>

#include "gfx/level_raster.h"

class wxBitmap;
class wxDC;
class wxImage;
class wxMemoryDC;

// The ten cell pictures at 16x16 (level view) and 32x32 (picker and
// preview). Each scale is held as an image, a bitmap made from it and a
// memory drawing context with that bitmap selected, so that drawing a cell
// is one blit. Either all six objects exist (built) or none (empty). The
// same pictures are kept as a level raster at 16 pixels a cell, which
// draws whole levels and their cells into plain pixel buffers.
struct TileGraphics {
    wxImage* m_smallImage = nullptr;     // 160x16 RGB
    wxBitmap* m_smallBitmap = nullptr;
    wxMemoryDC* m_smallDC = nullptr;     // null means empty
    wxImage* m_largeImage = nullptr;     // 320x32 RGB
    wxBitmap* m_largeBitmap = nullptr;
    wxMemoryDC* m_largeDC = nullptr;
    LevelRaster m_raster;                // 16 pixels a cell; empty with the rest

    TileGraphics() = default;
    ~TileGraphics() { Free(); }
    TileGraphics(const TileGraphics&) = delete;
    TileGraphics& operator=(const TileGraphics&) = delete;

    // Deletes whatever is held (each context before its bitmap) and
    // leaves the pictures empty.
    void Free();

    // Replaces the pictures with those decoded from 640 pattern bytes and
    // 32 palette bytes. Every byte value is accepted.
    void Build(const uint8_t* pattern, const uint8_t* palette);

    // Copies cell kind 0..9 into dest with its top-left corner at cell
    // (col, row), 32 pixels a cell when large, else 16. Draws nothing
    // while empty.
    void DrawCell(int kind, wxDC& dest, int col, int row, bool large) const;
};

#endif
