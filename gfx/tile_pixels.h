#ifndef PITMAZE_GFX_TILE_PIXELS_H
#define PITMAZE_GFX_TILE_PIXELS_H

#include <cstddef>
#include <cstdint>

#include "level/geometry.h"

// Decoding of the game's cell pictures into plain RGB pixel buffers. No
// toolkit involved: the editor wraps the buffers in images, and other
// tools may write them out as they please.

constexpr int kPatternBytes = 640;  // 40 tiles of 16 bytes, read from the ROM
constexpr int kPaletteBytes = 32;   // eight groups of four palette bytes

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
