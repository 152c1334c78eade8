#ifndef PITMAZE_FUZZ_LEVEL_INVARIANTS_H
#define PITMAZE_FUZZ_LEVEL_INVARIANTS_H

#include "fuzz/fuzz_check.h"
#include "level/level_set.h"

// What every level must satisfy after a decode or an import: one to seven
// guards, every guard and the player on the map, every cell a tile kind.
inline void CheckLevelInvariants(const LevelRecord& level)
{
    FUZZ_CHECK(level.guardCount >= 1 && level.guardCount <= kMaxGuards);
    for (int g = 0; g < level.guardCount; ++g) {
        FUZZ_CHECK(level.guardX[g] < kMapColumns);
        FUZZ_CHECK(level.guardY[g] < kMapRows);
    }
    FUZZ_CHECK(level.playerX < kMapColumns);
    FUZZ_CHECK(level.playerY < kMapRows);
    for (uint8_t kind : level.cells)
        FUZZ_CHECK(kind < kTileKinds);
}

#endif
