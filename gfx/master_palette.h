#ifndef PITMAZE_GFX_MASTER_PALETTE_H
#define PITMAZE_GFX_MASTER_PALETTE_H

#include <cstdint>

#include "level/geometry.h"

// The console's 64 displayable colours. A palette byte names one of them
// by its low six bits.
constexpr int kMasterPaletteColours = 64;
constexpr uint8_t kMasterPaletteMask = 0x3F;

// Each colour as 0xRRGGBB: red in bits 16-23, green 8-15, blue 0-7.
extern const uint32_t MasterPalette[kMasterPaletteColours];

// The palette group (0..7, four palette bytes each) that colours each cell
// kind, indexed by CellCode: groups 1-3 for the map tiles, 4 for the
// player and 5 for the guard.
extern const uint8_t PaletteSelect[kCellCodes];

#endif
