#ifndef PITMAZE_UI_LEVEL_THUMBNAILS_H
#define PITMAZE_UI_LEVEL_THUMBNAILS_H

#include <wx/image.h>

#include "gfx/level_raster.h"

struct LevelSet;
struct TileGraphics;

// Small pictures of whole levels: the level raster at kThumbCellPixels a
// cell (or the pixels its view's screen needs for as many DIPs), the ROM's
// own cell pictures brought down to it.
class LevelThumbnails
{
public:
    static constexpr int kThumbCellPixels = 4;

    // The pixels of a cell: kThumbCellPixels unless set. Takes effect at
    // the next SetGraphics.
    void SetCellPixels(int pixels) { m_cellPixels = pixels; }

    // Takes the cell pictures of `graphics` (nothing while it is empty).
    void SetGraphics(const TileGraphics& graphics);
    bool HasGraphics() const { return !m_raster.IsEmpty(); }

    // Width and height of one level's picture.
    wxSize Size() const;

    // The picture of level `level` of `levels`; an empty image without
    // graphics.
    wxImage Make(const LevelSet& levels, int level) const;

private:
    int m_cellPixels = kThumbCellPixels;
    LevelRaster m_raster;  // at m_cellPixels a cell
};

#endif
