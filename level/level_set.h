#ifndef PITMAZE_LEVEL_LEVEL_SET_H
#define PITMAZE_LEVEL_LEVEL_SET_H

#include <cstdint>

#include "level/geometry.h"

// What a cell shows or what the user places: 0..7 a tile kind,
// 8 a guard, 9 the player.
typedef uint8_t CellCode;

// One level. Guard slots guardCount..6 are spare. The cell under a guard or
// the player keeps a stored tile kind of its own, which CellCodeAt hides.
struct LevelRecord {
    uint8_t guardCount;             // 1..7
    uint8_t guardX[kMaxGuards];     // column of each guard slot
    uint8_t guardY[kMaxGuards];     // row of each guard slot
    uint8_t playerX;                // 0..27
    uint8_t playerY;                // 0..13
    uint8_t cells[kMapCells];       // row-major: cell (x, y) is y * 28 + x

    uint8_t& Cell(int x, int y) { return cells[y * kMapColumns + x]; }
    uint8_t Cell(int x, int y) const { return cells[y * kMapColumns + x]; }
};

// The 50 levels of the open ROM. Level, column and row arguments are
// trusted: callers pass 0..49, 0..27 and 0..13.
struct LevelSet {
    LevelRecord levels[kLevelCount];

    // Zeroes every field of every level (the decoder's first step).
    void Clear();

    CellCode CellCodeAt(int level, int x, int y) const;

    // Removes guard slot `index`; the last guard takes its slot.
    // Returns true when refused because it is the level's only guard;
    // false when removed or when there is no such guard.
    bool RemoveGuard(int level, int index);

    // Places kind 0..9 at (x, y) following the game's rules. outX/outY
    // receive a second changed cell (the player's old cell, or the guard
    // replaced by an eighth) and are otherwise left untouched.
    void PlaceKind(int level, int x, int y, int kind, int& outX, int& outY);

    // Rewrites the stored kinds under the sprites of one row: a copy of the
    // left neighbour (the right one at column 0) when `copy`, else 0.
    void FillSpriteCells(int level, int row, bool copy);
};

#endif
