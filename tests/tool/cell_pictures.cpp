/*
 * Cuts one cell's picture out of the strip that the editor's decoder makes, doubled first for
 * scale 2.
 */
#include "tests/tool/cell_pictures.h"

#include "gfx/tile_pixels.h"

std::vector<uint8_t> CellPicture(const uint8_t* pattern, const uint8_t* palette, int code,
                                 int scale)
{
    std::vector<uint8_t> small(kSmallStripBytes);
    std::vector<uint8_t> large(kLargeStripBytes);
    DecodeTileStrip(pattern, palette, small.data());
    DoubleTileStrip(small.data(), large.data());
    const std::vector<uint8_t>& strip = scale == 2 ? large : small;

    const size_t size = size_t(kSmallCellPixels) * size_t(scale);
    const size_t stripStride = size * kCellCodes * kRgbBytesPerPixel;
    std::vector<uint8_t> cell;
    for (size_t y = 0; y < size; ++y) {
        // Cells lie side by side in the strip: at scale 1, code 3 starts 3 * 16 * 3 = 144 bytes
        // into each pixel row.
        const uint8_t* row = &strip[y * stripStride + size_t(code) * size * kRgbBytesPerPixel];
        cell.insert(cell.end(), row, row + size * kRgbBytesPerPixel);
    }
    return cell;
}
