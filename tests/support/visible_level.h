#ifndef PITMAZE_TESTS_SUPPORT_VISIBLE_LEVEL_H
#define PITMAZE_TESTS_SUPPORT_VISIBLE_LEVEL_H

// Two levels compared as the level view shows them. Header-only and free of
// GoogleTest, so that the fuzz targets can use it as well.

#include <string>

#include "level/level_set.h"

// The first thing that differs between level `level` of `actual` and of
// `expected` as the user sees them: the guard count, the guards in slot
// order, the player, then the code of every cell as CellCodeAt shows it
// (the stored kinds under the sprites are hidden and may differ). Empty
// when the two look the same.
inline std::string VisibleLevelDifference(const LevelSet& actual, const LevelSet& expected,
                                          int level)
{
    const auto at = [](int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    const LevelRecord& a = actual.levels[level];
    const LevelRecord& e = expected.levels[level];
    if (a.guardCount != e.guardCount)
        return std::to_string(a.guardCount) + " guards, expected " + std::to_string(e.guardCount);
    for (int g = 0; g < a.guardCount; ++g) {
        if (a.guardX[g] != e.guardX[g] || a.guardY[g] != e.guardY[g])
            return "guard " + std::to_string(g) + " at " + at(a.guardX[g], a.guardY[g])
                + ", expected " + at(e.guardX[g], e.guardY[g]);
    }
    if (a.playerX != e.playerX || a.playerY != e.playerY)
        return "player at " + at(a.playerX, a.playerY) + ", expected " + at(e.playerX, e.playerY);
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x) {
            const int shown = actual.CellCodeAt(level, x, y);
            const int wanted = expected.CellCodeAt(level, x, y);
            if (shown != wanted)
                return "cell " + at(x, y) + " shows " + std::to_string(shown) + ", expected "
                    + std::to_string(wanted);
        }
    }
    return "";
}

#endif
