/*
 * Draws level cells at any pixel size. The two sizes the graphics draw themselves go straight to
 * them; for others one scaled strip is cached, with a bitmap and memory context made from it at
 * the first draw. Update must run before the strip is used, as it drops all three when the size or
 * the source pixels change.
 */
#include "ui/scaled_cells.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "gfx/tile_graphics.h"
#include "level/geometry.h"

ScaledCells::~ScaledCells()
{
    FreeStrip();
}

void ScaledCells::FreeStrip()
{
    // The context goes before the bitmap selected into it.
    delete m_dc;
    delete m_bitmap;
    m_dc = nullptr;
    m_bitmap = nullptr;
}

void ScaledCells::Update(const TileGraphics& graphics, int cellPixels)
{
    const LevelRaster& small = graphics.m_raster;
    if (small.IsEmpty()) {
        FreeStrip();
        m_raster = LevelRaster();
        m_source.clear();
        return;
    }
    // Made again for other graphics: a new ROM, or the same one read at
    // other offsets.
    if (m_raster.CellPixels() == cellPixels && m_source == small.Strip())
        return;
    // The bitmap still holds the old pixels; with m_dc null, the next DrawCell builds it again.
    FreeStrip();
    m_raster = small.AtSize(cellPixels);
    m_source = small.Strip();
}

// The reference may be to the cache, whose contents a later call with another size replaces.
const LevelRaster& ScaledCells::Raster(const TileGraphics& graphics, int cellPixels)
{
    if (cellPixels == graphics.m_raster.CellPixels())
        return graphics.m_raster;
    Update(graphics, cellPixels);
    return m_raster;
}

void ScaledCells::DrawCell(const TileGraphics& graphics, int cellPixels, int kind, wxDC& dest,
                           int col, int row)
{
    if (cellPixels == kSmallCellPixels || cellPixels == kLargeCellPixels) {
        graphics.DrawCell(kind, dest, col, row, cellPixels == kLargeCellPixels);
        return;
    }
    Update(graphics, cellPixels);
    if (m_raster.IsEmpty())
        return;
    if (m_dc == nullptr) {
        // The strip as the toolkit's image; the image copies the pixels.
        wxImage image(m_raster.StripWidth(), cellPixels, false);
        const std::vector<uint8_t>& strip = m_raster.Strip();
        // The copy runs for the strip's length, so the strip must fit the image's three bytes per
        // pixel.
        std::copy(strip.begin(), strip.end(), image.GetData());
        m_bitmap = new wxBitmap(image, -1);
        m_dc = new wxMemoryDC(*m_bitmap);
    }
    // With 50-pixel cells, kind 3 is read from x = 150.
    dest.Blit(col * cellPixels, row * cellPixels, cellPixels, cellPixels, m_dc, kind * cellPixels,
              0, wxCOPY, false);
}
