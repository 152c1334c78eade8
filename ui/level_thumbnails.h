#ifndef PITMAZE_UI_LEVEL_THUMBNAILS_H
#define PITMAZE_UI_LEVEL_THUMBNAILS_H

#include <wx/image.h>

struct LevelSet;
struct TileGraphics;

// Small pictures of whole levels: the ROM's own cell pictures scaled down
// to kThumbCellPixels a cell (averaged), put together cell by cell.
class LevelThumbnails
{
public:
    static constexpr int kThumbCellPixels = 4;

    // Takes the cell pictures of `graphics` (nothing while it is empty).
    void SetGraphics(const TileGraphics& graphics);
    bool HasGraphics() const { return m_cells.IsOk(); }

    // Width and height of one level's picture.
    static wxSize Size();

    // The picture of level `level` of `levels`; an empty image without
    // graphics.
    wxImage Make(const LevelSet& levels, int level) const;

private:
    wxImage m_cells;  // the ten kinds side by side, kThumbCellPixels square
};

#endif
