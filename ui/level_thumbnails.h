#ifndef PITMAZE_UI_LEVEL_THUMBNAILS_H
#define PITMAZE_UI_LEVEL_THUMBNAILS_H

#include <wx/image.h>

#include "gfx/level_raster.h"

struct LevelSet;
struct TileGraphics;

// Small pictures of whole levels: the level raster at kThumbCellPixels a
// cell, the ROM's own cell pictures averaged down.
class LevelThumbnails
{
public:
    static constexpr int kThumbCellPixels = 4;

    // Takes the cell pictures of `graphics` (nothing while it is empty).
    void SetGraphics(const TileGraphics& graphics);
    bool HasGraphics() const { return !m_raster.IsEmpty(); }

    // Width and height of one level's picture.
    static wxSize Size();

    // The picture of level `level` of `levels`; an empty image without
    // graphics.
    wxImage Make(const LevelSet& levels, int level) const;

private:
    LevelRaster m_raster;  // at kThumbCellPixels a cell
};

#endif
