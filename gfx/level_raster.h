#ifndef PITMAZE_GFX_LEVEL_RASTER_H
#define PITMAZE_GFX_LEVEL_RASTER_H

#include <cstdint>
#include <vector>

#include "gfx/rgb_image.h"
#include "level/level_set.h"

// Levels turned into RGB pixels with the ROM's own cell pictures, at one
// size of cell. Every picture of a level the programs show or write is
// drawn by it: the level view's back store (16 pixels a cell), the
// overview's thumbnails (4), and the tool's pictures (16 and 32).
//
// The ten cell pictures are decoded once from the ROM's pattern and
// palette bytes at 16 pixels a cell (gfx/tile_pixels.h) and then brought to
// the size asked for: a divisor of 16 averages each square block of pixels
// into one (each channel the sum over the block divided by its size,
// rounded down); any other size takes the nearest pixel, pixel i of a
// cell's row showing pixel i * 16 / size (rounded down), so that a whole
// multiple of 16 repeats each pixel as a square block and a size between
// (20 or 24 pixels for a screen scaled to 125 or 150 %) stays crisp.
class LevelRaster
{
public:
    // Empty: draws nothing.
    LevelRaster() = default;

    // The cell pictures of 640 pattern bytes and 32 palette bytes at
    // `cellPixels` a cell; empty when that is not a positive size.
    // Every byte value is accepted.
    LevelRaster(const uint8_t* pattern, const uint8_t* palette, int cellPixels);

    // Whether `cellPixels` is a size a raster can be made at: any positive
    // one.
    static bool IsCellSize(int cellPixels);

    // The same pictures at another size, made from the 16-pixel ones; empty
    // when this is empty or the size is not positive.
    LevelRaster AtSize(int cellPixels) const;

    bool IsEmpty() const { return m_cellPixels == 0; }
    int CellPixels() const { return m_cellPixels; }

    // The ten cell pictures side by side, kind 0 at the left: an RGB picture
    // 10 x CellPixels() wide and CellPixels() high, rows top to bottom.
    const std::vector<uint8_t>& Strip() const { return m_strip; }
    int StripWidth() const { return kCellCodes * m_cellPixels; }

    // Copies the picture of cell code `code` (0..9) into the RGB pixels
    // `rgb` of a picture `width` pixels wide (rows top to bottom, no
    // padding: an RgbImage's or a toolkit image's), its top-left corner at
    // (left, top). The caller keeps it inside the picture.
    void DrawCell(int code, uint8_t* rgb, int width, int left, int top) const;
    void DrawCell(int code, RgbImage& image, int left, int top) const
    {
        DrawCell(code, image.pixels.data(), image.width, left, top);
    }

    // Draws the `columns` x `rows` cells of level `index` whose top-left
    // cell is (column, row) into such pixels, that cell's corner at (left,
    // top). The caller keeps the cells inside the map and the picture
    // inside the pixels.
    void DrawCells(const LevelSet& levels, int index, int column, int row, int columns, int rows,
                   uint8_t* rgb, int width, int left, int top) const;
    void DrawCells(const LevelSet& levels, int index, int column, int row, int columns, int rows,
                   RgbImage& image, int left, int top) const
    {
        DrawCells(levels, index, column, row, columns, rows, image.pixels.data(), image.width,
                  left, top);
    }

    // The whole of level `index` (0..49): kMapColumns x kMapRows cells. An
    // empty image when the raster is empty.
    RgbImage DrawLevel(const LevelSet& levels, int index) const;

private:
    // The 16-pixel strip brought to `cellPixels`.
    static LevelRaster FromSmallStrip(const uint8_t* small, int cellPixels);

    int m_cellPixels = 0;
    std::vector<uint8_t> m_strip;
    std::vector<uint8_t> m_small;  // the 16-pixel strip the others are made from
};

#endif
