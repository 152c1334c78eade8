#include "gfx/tile_graphics.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "gfx/tile_pixels.h"
#include "level/geometry.h"

void TileGraphics::Free()
{
    // A memory context must go before the bitmap selected into it.
    delete m_smallDC;
    delete m_smallBitmap;
    delete m_smallImage;
    delete m_largeDC;
    delete m_largeBitmap;
    delete m_largeImage;
    m_smallImage = nullptr;
    m_smallBitmap = nullptr;
    m_smallDC = nullptr;
    m_largeImage = nullptr;
    m_largeBitmap = nullptr;
    m_largeDC = nullptr;
    m_raster = LevelRaster();
}

void TileGraphics::Build(const uint8_t* pattern, const uint8_t* palette)
{
    Free();

    // The strips are those of the level raster at 16 and 32 pixels a cell.
    LevelRaster raster(pattern, palette, kSmallCellPixels);
    const LevelRaster large32 = raster.AtSize(kLargeCellPixels);

    // wxImage::SetData takes ownership of these and releases them with
    // free(), so they must come from malloc.
    auto* small = static_cast<unsigned char*>(std::malloc(kSmallStripBytes));
    auto* large = static_cast<unsigned char*>(std::malloc(kLargeStripBytes));
    if (!small || !large) {
        // Out of memory: stay empty, which draws nothing.
        std::free(small);
        std::free(large);
        return;
    }
    std::memcpy(small, raster.Strip().data(), kSmallStripBytes);
    std::memcpy(large, large32.Strip().data(), kLargeStripBytes);

    m_largeImage = new wxImage(kLargeStripWidth, kLargeStripHeight, false);
    m_largeImage->SetData(large, false);
    m_smallImage = new wxImage(kSmallStripWidth, kSmallStripHeight, false);
    m_smallImage->SetData(small, false);

    m_smallBitmap = new wxBitmap(*m_smallImage, -1);
    m_smallDC = new wxMemoryDC(*m_smallBitmap);
    m_largeBitmap = new wxBitmap(*m_largeImage, -1);
    m_largeDC = new wxMemoryDC(*m_largeBitmap);
    m_raster = std::move(raster);
}

void TileGraphics::DrawCell(int kind, wxDC& dest, int col, int row, bool large) const
{
    if (!m_smallDC)
        return;
    const int size = large ? kLargeCellPixels : kSmallCellPixels;
    wxMemoryDC* source = large ? m_largeDC : m_smallDC;
    dest.Blit(col * size, row * size, size, size, source, kind * size, 0, wxCOPY, false);
}
