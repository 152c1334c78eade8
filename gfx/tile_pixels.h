#ifndef PITMAZE_GFX_TILE_PIXELS_H
#define PITMAZE_GFX_TILE_PIXELS_H

#include <cstddef>
#include <cstdint>

#include "level/geometry.h"

// Decoding of the game's cell pictures into plain RGB pixel buffers. No
// toolkit involved: the editor wraps the buffers in images, and other
// tools may write them out as they please.

// The pattern bytes in the console's pattern-table layout: each 8x8 tile
// takes 16 bytes, the eight rows of bit plane 0 followed by the eight rows
// of bit plane 1; bit 7 of a row byte is the leftmost pixel. A cell kind
// is four consecutive tiles laid out column by column: top-left,
// bottom-left, top-right, bottom-right.
constexpr int kTilePixels = 8;
constexpr int kTileBytes = 16;
constexpr int kPlane0Offset = 0;  // bit 0 of the colour index
constexpr int kPlane1Offset = 8;  // bit 1 of the colour index
constexpr int kTilesPerKind = 4;
constexpr int kTilesPerColumn = 2;
constexpr int kCellPatternBytes = kTilesPerKind * kTileBytes;  // 64

constexpr int kRgbBytesPerPixel = 3;  // R, G, B

// The small strip: the ten cell kinds side by side at 16x16.
constexpr int kSmallStripWidth = kCellCodes * kSmallCellPixels;   // 160
constexpr int kSmallStripHeight = kSmallCellPixels;               // 16
constexpr size_t kSmallStripBytes =
    size_t(kSmallStripWidth) * kSmallStripHeight * kRgbBytesPerPixel;  // 7680

// The large strip: the small one with every pixel doubled, 32x32 a cell.
constexpr int kLargeStripWidth = kCellCodes * kLargeCellPixels;   // 320
constexpr int kLargeStripHeight = kLargeCellPixels;               // 32
constexpr size_t kLargeStripBytes =
    size_t(kLargeStripWidth) * kLargeStripHeight * kRgbBytesPerPixel;  // 30720

// Decodes the 640 pattern bytes with the 32 palette bytes into the small
// strip: kSmallStripBytes of RGB, rows top to bottom, no padding. Every
// byte value is accepted; every output byte is written.
void DecodeTileStrip(const uint8_t* pattern, const uint8_t* palette,
                     uint8_t* smallRgb);

// Fills the large strip (kLargeStripBytes) from the small one: each small
// pixel (x, y) becomes the 2x2 block with its top-left corner at (2x, 2y).
void DoubleTileStrip(const uint8_t* smallRgb, uint8_t* largeRgb);

#endif
