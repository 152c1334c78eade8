/*
 * Draws whole levels as small pictures from a raster scaled in SetGraphics, which must run before
 * Make can give a picture and again after the cell size changes.
 */
#include "ui/level_thumbnails.h"

#include "gfx/tile_graphics.h"
#include "level/geometry.h"
#include "level/level_set.h"

void LevelThumbnails::SetGraphics(const TileGraphics& graphics)
{
    m_raster = graphics.m_raster.AtSize(m_cellPixels);
}

wxSize LevelThumbnails::Size() const
{
    return wxSize(kMapColumns * m_cellPixels, kMapRows * m_cellPixels);
}

wxImage LevelThumbnails::Make(const LevelSet& levels, int level) const
{
    if (m_raster.IsEmpty())
        return wxImage();
    const wxSize size = Size();
    // `false` skips zeroing the pixels, as the full map is drawn over them.
    wxImage picture(size.x, size.y, false);
    m_raster.DrawCells(levels, level, 0, 0, kMapColumns, kMapRows, picture.GetData(), size.x, 0,
                       0);
    return picture;
}
