#include "ui/level_thumbnails.h"

#include <cstring>

#include "gfx/tile_graphics.h"
#include "level/geometry.h"
#include "level/level_set.h"

void LevelThumbnails::SetGraphics(const TileGraphics& graphics)
{
    m_raster = graphics.m_raster.AtSize(kThumbCellPixels);
}

wxSize LevelThumbnails::Size()
{
    return wxSize(kMapColumns * kThumbCellPixels, kMapRows * kThumbCellPixels);
}

wxImage LevelThumbnails::Make(const LevelSet& levels, int level) const
{
    if (m_raster.IsEmpty())
        return wxImage();
    const RgbImage pixels = m_raster.DrawLevel(levels, level);
    wxImage picture(pixels.width, pixels.height, false);
    std::memcpy(picture.GetData(), pixels.pixels.data(), pixels.pixels.size());
    return picture;
}
