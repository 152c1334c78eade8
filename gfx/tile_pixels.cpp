/*
 * Turns two-plane tile patterns into RGB strips of the ten cell kinds, first at 16x16 a cell, then
 * doubled to 32x32. DecodeTileStrip must run first, because DoubleTileStrip reads only its
 * finished strip and never the patterns or palette. The caller supplies both output buffers at
 * full strip size, and nothing is kept between calls.
 */
#include "gfx/tile_pixels.h"

#include "gfx/master_palette.h"

namespace {

// The pattern block in the layout of tile_pixels.h.
constexpr int kPatternTiles = kPatternBytes / kTileBytes;  // 40

// Colour index 0 is the shared backdrop, palette byte 0, for every kind;
// index 1..3 is byte 1..3 of the kind's palette group.
constexpr int kBackdropByte = 0;
constexpr int kPaletteGroupBytes = 4;

// This equality keeps kind within 0..9 in the decoding loop, so the PaletteSelect lookup stays
// inside its table.
static_assert(kPatternTiles == kCellCodes * kTilesPerKind,
              "the pattern block holds exactly the ten cell kinds");
static_assert(kTilesPerKind / kTilesPerColumn * kTilePixels == kSmallCellPixels,
              "four tiles fill one small cell");

void PutPixel(uint8_t* rgb, int stripWidth, int x, int y, uint32_t colour)
{
    uint8_t* p = rgb + (size_t(y) * stripWidth + x) * kRgbBytesPerPixel;
    p[0] = uint8_t((colour >> 16) & 0xFF);
    p[1] = uint8_t((colour >> 8) & 0xFF);
    p[2] = uint8_t(colour & 0xFF);
}

} // namespace

void DecodeTileStrip(const uint8_t* pattern, const uint8_t* palette,
                     uint8_t* smallRgb)
{
    for (int t = 0; t < kPatternTiles; ++t) {
        const int kind = t / kTilesPerKind;
        const int place = t % kTilesPerKind;
        // The division must come before the multiplication, as it picks the tile column. Tile 7 is
        // kind 1, place 3: x0 = 16 + 1 * 8 = 24 and y0 = 1 * 8 = 8.
        const int x0 = kind * kSmallCellPixels + place / kTilesPerColumn * kTilePixels;
        const int y0 = place % kTilesPerColumn * kTilePixels;
        // Groups 0..7 start at bytes 0..28, so index 3 reaches byte 31 at most.
        const uint8_t* groupBytes = palette + PaletteSelect[kind] * kPaletteGroupBytes;

        const uint8_t* tile = pattern + t * kTileBytes;
        for (int r = 0; r < kTilePixels; ++r) {
            const uint8_t lo = tile[kPlane0Offset + r];
            const uint8_t hi = tile[kPlane1Offset + r];
            for (int j = 0; j < kTilePixels; ++j) {
                const int shift = kTilePixels - 1 - j;
                // With lo 0x80 and hi 0x80, the leftmost pixel gets index 3 and the other seven
                // get 0.
                const int index = ((lo >> shift) & 1) | (((hi >> shift) & 1) << 1);
                const uint8_t entry =
                    index == 0 ? palette[kBackdropByte] : groupBytes[index];
                // The mask keeps the lookup within the 64 colours: entry 0x7F reads colour 63.
                PutPixel(smallRgb, kSmallStripWidth, x0 + j, y0 + r,
                         MasterPalette[entry & kMasterPaletteMask]);
            }
        }
    }
}

void DoubleTileStrip(const uint8_t* smallRgb, uint8_t* largeRgb)
{
    const size_t smallStride = size_t(kSmallStripWidth) * kRgbBytesPerPixel;
    const size_t largeStride = size_t(kLargeStripWidth) * kRgbBytesPerPixel;
    for (int y = 0; y < kSmallStripHeight; ++y) {
        const uint8_t* src = smallRgb + y * smallStride;
        uint8_t* top = largeRgb + 2 * y * largeStride;
        uint8_t* bottom = top + largeStride;
        for (int x = 0; x < kSmallStripWidth; ++x) {
            for (int c = 0; c < kRgbBytesPerPixel; ++c) {
                const uint8_t v = src[x * kRgbBytesPerPixel + c];
                // Small pixel (5, 3) lands in columns 10 and 11 of rows 6 and 7.
                top[2 * x * kRgbBytesPerPixel + c] = v;
                top[(2 * x + 1) * kRgbBytesPerPixel + c] = v;
                bottom[2 * x * kRgbBytesPerPixel + c] = v;
                bottom[(2 * x + 1) * kRgbBytesPerPixel + c] = v;
            }
        }
    }
}
