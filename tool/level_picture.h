#ifndef PITMAZE_TOOL_LEVEL_PICTURE_H
#define PITMAZE_TOOL_LEVEL_PICTURE_H

#include <cstdint>

#include "level/level_set.h"
#include "gfx/rgb_image.h"

// Pictures of levels drawn with the ROM's own tile graphics by the level
// raster that also draws the editor's level view (gfx/level_raster.h). A
// level looks exactly as the level view shows it: every cell is the picture
// of CellCodeAt, 16 pixels a cell at scale 1 and the doubled 32-pixel
// picture at scale 2.

// The overview: 5 levels across and 10 down on a dark background, each with
// a bar above it that holds its number. All sizes are at scale 1 and grow
// with the scale.
constexpr int kOverviewColumns = 5;
constexpr int kOverviewRows = 10;
constexpr int kOverviewGap = 8;           // around and between the levels
constexpr int kOverviewLabelHeight = 20;  // the number bar above each level
constexpr int kOverviewDigitScale = 2;    // the 5 x 7 digits drawn 10 x 14
constexpr int kOverviewDigitTop = 3;      // digits' distance from the bar's top
constexpr int kOverviewDigitSpacing = 2;  // between two digits, before scaling
constexpr uint32_t kOverviewBackground = 0x202020;
constexpr uint32_t kOverviewLabelColour = 0xFCF8FC;

constexpr int LevelPictureWidth(int scale)
{
    return kMapColumns * kSmallCellPixels * scale;
}
constexpr int LevelPictureHeight(int scale)
{
    return kMapRows * kSmallCellPixels * scale;
}

// The top-left corner of level `index` (0..49) in the overview, below its
// number bar; the bar starts kOverviewLabelHeight * scale above it.
constexpr int OverviewLevelLeft(int index, int scale)
{
    return (kOverviewGap + (index % kOverviewColumns) * (LevelPictureWidth(1) + kOverviewGap))
        * scale;
}
constexpr int OverviewLevelTop(int index, int scale)
{
    return (kOverviewGap + kOverviewLabelHeight
            + (index / kOverviewColumns)
                * (kOverviewLabelHeight + LevelPictureHeight(1) + kOverviewGap))
        * scale;
}
constexpr int OverviewWidth(int scale)
{
    return (kOverviewGap + kOverviewColumns * (LevelPictureWidth(1) + kOverviewGap)) * scale;
}
constexpr int OverviewHeight(int scale)
{
    return (kOverviewGap
            + kOverviewRows * (kOverviewLabelHeight + LevelPictureHeight(1) + kOverviewGap))
        * scale;
}

// Level `index` (0..49) at `scale` (1 or 2), from the ROM's 640 pattern
// bytes and 32 palette bytes.
RgbImage DrawLevelPicture(const LevelSet& levels, int index, const uint8_t* pattern,
                          const uint8_t* palette, int scale);

// All 50 levels with their numbers, as laid out above.
RgbImage DrawOverviewPicture(const LevelSet& levels, const uint8_t* pattern, const uint8_t* palette,
                             int scale);

#endif
