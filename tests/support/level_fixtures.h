#ifndef PITMAZE_TESTS_SUPPORT_LEVEL_FIXTURES_H
#define PITMAZE_TESTS_SUPPORT_LEVEL_FIXTURES_H

// Level sets that tests start from, and their comparison as the user sees
// them.

#include <gtest/gtest.h>

#include "level/level_set.h"

// The 50 levels of an empty stream: all cells 0, one guard and the player
// at (0, 0). Encoded, each takes 65 bits.
LevelSet EmptyLevels();

// Levels whose rows cycle through five shapes (empty, two kinds in blocks,
// one tile, four kinds, all eight kinds), with 1..7 guards and the player
// on busy rows, no two sprites on one cell, and stored kinds under the
// sprites that the encoder rewrites. Their stream fits the "Original"
// level range.
LevelSet VariedLevels();

// Empty levels, but row 0 of level 1 holds kinds 1 and 2 with guard slot 0
// at column 4 beside slot 1 at column 3 and the player at (0, 13). An
// encoding of the levels themselves rewrites the cells under the guards,
// after which that row takes another form: 3293 bits, then 3299.
LevelSet LevelsWhoseCountChangesWhenEncodedInPlace();

// Every level of `actual` looks like that of `expected` (VisibleLevelDifference);
// a failure names the first level and what differs in it.
testing::AssertionResult SameVisibleLevels(const LevelSet& actual, const LevelSet& expected);

#endif
