#ifndef PITMAZE_LEVEL_GEOMETRY_H
#define PITMAZE_LEVEL_GEOMETRY_H

// The fixed shape of the game's level data, named once for every layer.

constexpr int kLevelCount = 50;        // levels in a ROM, indexes 0..49
constexpr int kMapColumns = 28;        // cells per row, columns 0..27
constexpr int kMapRows = 14;           // rows per level, rows 0..13
constexpr int kMapCells = kMapColumns * kMapRows;  // 392
constexpr int kMaxGuards = 7;          // guard slots per level
constexpr int kTileKinds = 8;          // map tile kinds 0..7
constexpr int kCellCodes = 10;         // tile kinds, guard and player
constexpr int kGuardCode = 8;          // CellCode of a guard
constexpr int kPlayerCode = 9;         // CellCode of the player

// The game's picture data, read from the ROM beside the levels.
constexpr int kPatternBytes = 640;     // 40 tiles of 16 bytes
constexpr int kPaletteBytes = 32;      // eight groups of four palette bytes

constexpr int kSmallCellPixels = 16;   // a cell in the level view
constexpr int kLargeCellPixels = 32;   // a cell in the picker and preview

#endif
