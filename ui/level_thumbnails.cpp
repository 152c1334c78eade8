#include "ui/level_thumbnails.h"

#include <cstring>

#include "gfx/tile_graphics.h"
#include "level/geometry.h"
#include "level/level_set.h"

namespace {

constexpr int kKinds = 10;
constexpr int kBytesPerPixel = 3;

}  // namespace

void LevelThumbnails::SetGraphics(const TileGraphics& graphics)
{
    if (graphics.m_smallImage == nullptr || !graphics.m_smallImage->IsOk()) {
        m_cells = wxImage();
        return;
    }
    m_cells = graphics.m_smallImage->Scale(kKinds * kThumbCellPixels, kThumbCellPixels,
                                           wxIMAGE_QUALITY_BOX_AVERAGE);
}

wxSize LevelThumbnails::Size()
{
    return wxSize(kMapColumns * kThumbCellPixels, kMapRows * kThumbCellPixels);
}

wxImage LevelThumbnails::Make(const LevelSet& levels, int level) const
{
    if (!m_cells.IsOk())
        return wxImage();
    const wxSize size = Size();
    wxImage picture(size.x, size.y, false);
    unsigned char* out = picture.GetData();
    const unsigned char* cells = m_cells.GetData();
    const int cellsStride = m_cells.GetWidth() * kBytesPerPixel;
    const int outStride = size.x * kBytesPerPixel;
    constexpr int kCellBytes = kThumbCellPixels * kBytesPerPixel;
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x) {
            const int kind = levels.CellCodeAt(level, x, y);
            const unsigned char* from = cells + kind * kCellBytes;
            unsigned char* to = out + (y * kThumbCellPixels) * outStride + x * kCellBytes;
            for (int line = 0; line < kThumbCellPixels; ++line)
                std::memcpy(to + line * outStride, from + line * cellsStride, kCellBytes);
        }
    }
    return picture;
}
