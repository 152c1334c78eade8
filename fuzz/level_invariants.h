#ifndef PITMAZE_FUZZ_LEVEL_INVARIANTS_H
#define PITMAZE_FUZZ_LEVEL_INVARIANTS_H

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "level/level_set.h"

// True when every cell holds a tile kind (0..7). The cells are looked at
// eight at a time: a kind of 8 or more has a bit outside 0x07 in its byte.
// The stream target checks 100 levels per input: a cell at a time, that
// took about 6% of its execution.
inline bool AllTileKinds(const uint8_t (&cells)[kMapCells])
{
    static_assert(kTileKinds == 8 && kMapCells % 8 == 0, "cells checked as whole words");
    uint64_t any = 0;
    for (int i = 0; i < kMapCells; i += 8) {
        uint64_t word;
        std::memcpy(&word, cells + i, sizeof(word));
        any |= word;
    }
    return (any & 0xF8F8F8F8F8F8F8F8ull) == 0;
}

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
    FUZZ_CHECK(AllTileKinds(level.cells));
}

#endif
