#ifndef PITMAZE_DEMOGEN_DEMO_TILES_H
#define PITMAZE_DEMOGEN_DEMO_TILES_H

#include <cstdint>

#include "gfx/tile_pixels.h"
#include "level/geometry.h"

// The pictures of the demo ROM, drawn for this project: the eight map tiles
// carry a pattern and their number, the guard and the player are simple
// figures. They are stored the way the game stores its own graphics: 2-bit
// tile patterns and a palette.

constexpr int kDemoCellPixels = kSmallCellPixels;  // 16
constexpr int kDemoCellIndices = kDemoCellPixels * kDemoCellPixels;

// The picture of `kind` (a CellCode 0..9) as colour indices, row-major,
// 16 x 16: 0 the shared backdrop, 1..3 the colours of the kind's palette
// group.
void DrawDemoCell(int kind, uint8_t indices[kDemoCellIndices]);

// Stores a 16 x 16 picture of colour indices as the pattern bytes of one
// cell kind (64 bytes, four tiles laid out column by column: top-left,
// bottom-left, top-right, bottom-right).
void EncodeCellPattern(const uint8_t indices[kDemoCellIndices],
                       uint8_t cellPattern[kCellPatternBytes]);

// The pattern bytes of all ten pictures and the palette that colours them.
void MakeDemoGraphics(uint8_t pattern[kPatternBytes], uint8_t palette[kPaletteBytes]);

#endif
