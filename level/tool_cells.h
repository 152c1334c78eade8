#ifndef PITMAZE_LEVEL_TOOL_CELLS_H
#define PITMAZE_LEVEL_TOOL_CELLS_H

#include <vector>

#include "level/level_set.h"

// The cells that the editing tools cover, in the order in which they are
// applied. Coordinates are columns and rows of the map.

struct CellPoint {
    int x;
    int y;

    bool operator==(const CellPoint& other) const { return x == other.x && y == other.y; }
};

// The cells of the straight line from (x0, y0) to (x1, y1) (Bresenham),
// from the first cell to the last, both included: every step moves to a
// neighbouring cell, diagonals included. Works for any integers, also
// outside the map.
std::vector<CellPoint> LineCells(int x0, int y0, int x1, int y1);

// The cells of the rectangle with corners (x0, y0) and (x1, y1), in either
// order: its outline, or every cell when `filled`, in reading order (row by
// row from the top, each row from the left).
std::vector<CellPoint> RectangleCells(int x0, int y0, int x1, int y1, bool filled);

// The 4-connected area of cells that show the same kind as (x, y) of
// `level` (CellCodeAt: a sprite cell shows the guard or the player and so
// bounds an area of tiles), in reading order. Empty when (x, y) shows a
// guard or the player: such an area is no fill's to change.
std::vector<CellPoint> FillRegion(const LevelSet& levels, int level, int x, int y);

#endif
