#ifndef PITMAZE_PACK_CELL_BLOCK_H
#define PITMAZE_PACK_CELL_BLOCK_H

#include <string>
#include <vector>

#include "level/level_set.h"
#include "level/placement.h"

// A rectangle of cells as copy and paste carry it, and its clipboard text
// in the level text's alphabet: '0'..'7' a tile kind, 'G' a guard, 'P' the
// player, one line per row, each ending with '\n':
//
//   0110
//   0G00
//
// A block holds what the level view shows (CellCodeAt), not the stored
// kinds under the sprites.
struct CellBlock {
    int width = 0;
    int height = 0;
    std::vector<CellCode> cells;  // row-major, width * height

    CellCode At(int x, int y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

// The cells of `level` from (x, y), `width` by `height`, all inside the map.
CellBlock CopyCellBlock(const LevelSet& levels, int level, int x, int y, int width, int height);

std::string FormatCellBlock(const CellBlock& block);

// Reads a block from clipboard text. Trailing blanks and carriage returns
// end a line; empty lines are skipped. A whole level in the level text
// form (`pitmaze-tool dump`) gives its 14 rows: its "Level N" heading and
// its "Guards:" and "Player:" lines are skipped. False, with `block`
// untouched, unless what remains is a rectangle of at least one cell of
// those characters (and the text is no longer than a level text may be).
bool ParseCellBlock(const std::string& text, CellBlock& block);

// The block mirrored: its columns in reverse order (left to right), or its
// rows (top to bottom). Twice gives the block back.
CellBlock FlipLeftRight(const CellBlock& block);
CellBlock FlipTopBottom(const CellBlock& block);

// The placements of a paste with the block's top-left cell on (x, y), in
// reading order; cells that fall outside the map are dropped.
PlacementList PastePlacements(const CellBlock& block, int x, int y);

#endif
