/*
 * Works out which cells a line, a rectangle or a fill covers and returns them as a list, changing
 * nothing. The line and the rectangle are pure arithmetic and may leave the map; the fill reads
 * the level and stays within the map.
 */
#include "level/tool_cells.h"

#include <algorithm>
#include <cstdlib>

std::vector<CellPoint> LineCells(int x0, int y0, int x1, int y1)
{
    std::vector<CellPoint> cells;
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    // The error tells which axis is due a step; both may step at once, which gives a diagonal.
    // From (0,0) to (2,1) it starts at 2 - 1 = 1, steps both axes to (1,1), then x alone to (2,1).
    int error = dx + dy;
    int x = x0;
    int y = y0;
    for (;;) {
        cells.push_back(CellPoint{x, y});
        if (x == x1 && y == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    return cells;
}

std::vector<CellPoint> RectangleCells(int x0, int y0, int x1, int y1, bool filled)
{
    const int left = std::min(x0, x1);
    const int right = std::max(x0, x1);
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    std::vector<CellPoint> cells;
    for (int y = top; y <= bottom; ++y) {
        const bool edgeRow = y == top || y == bottom;
        for (int x = left; x <= right; ++x) {
            if (filled || edgeRow || x == left || x == right)
                cells.push_back(CellPoint{x, y});
        }
    }
    return cells;
}

std::vector<CellPoint> FillRegion(const LevelSet& levels, int level, int x, int y)
{
    std::vector<CellPoint> cells;
    const CellCode kind = levels.CellCodeAt(level, x, y);
    if (kind == kGuardCode || kind == kPlayerCode)
        return cells;

    // Marked cells, found with a stack of cells still to look around.
    bool inside[kMapRows][kMapColumns] = {};
    std::vector<CellPoint> pending{CellPoint{x, y}};
    // A cell is marked when it is pushed, not when it is popped, so it enters the stack only once
    // even if several neighbours reach it.
    inside[y][x] = true;
    while (!pending.empty()) {
        const CellPoint cell = pending.back();
        pending.pop_back();
        const CellPoint around[4] = {{cell.x - 1, cell.y}, {cell.x + 1, cell.y},
                                     {cell.x, cell.y - 1}, {cell.x, cell.y + 1}};
        for (const CellPoint& next : around) {
            if (next.x < 0 || next.x >= kMapColumns || next.y < 0 || next.y >= kMapRows
                || inside[next.y][next.x] || levels.CellCodeAt(level, next.x, next.y) != kind)
                continue;
            inside[next.y][next.x] = true;
            pending.push_back(next);
        }
    }
    // The stack reaches cells in no useful order, so the list is made from the marks, row by row.
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < kMapColumns; ++column) {
            if (inside[row][column])
                cells.push_back(CellPoint{column, row});
        }
    }
    return cells;
}
