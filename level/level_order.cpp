/*
 * Rearranges, copies and empties whole level records in place, without recording anything in the
 * history.
 */
#include "level/level_order.h"

#include <algorithm>
#include <utility>

void MoveLevel(LevelSet& levels, int from, int to)
{
    LevelRecord* const slots = levels.levels;
    // Moving 1 to 3 turns slots 1..3 into the old 2, 3, 1; equal slots change nothing.
    if (from < to)
        std::rotate(slots + from, slots + from + 1, slots + to + 1);
    else if (to < from)
        std::rotate(slots + to, slots + from, slots + from + 1);
}

void SwapLevels(LevelSet& levels, int first, int second)
{
    std::swap(levels.levels[first], levels.levels[second]);
}

void CopyLevel(LevelSet& levels, int from, int to)
{
    levels.levels[to] = levels.levels[from];
}

void ClearLevel(LevelSet& levels, int level)
{
    levels.levels[level] = LevelRecord{};
    levels.levels[level].guardCount = 1;
}
