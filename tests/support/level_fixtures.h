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
// at column 4 beside slot 1 at column 3 and the player at (0, 13): slot 0
// copies the cell of a guard visited after it. The stream takes 3299 bits
// whatever kinds are stored under the guards, and so does the stream of
// the levels it decodes to.
LevelSet LevelsWithAGuardLeftOfAnEarlierSlot();

// Every level of `actual` looks like that of `expected` (VisibleLevelDifference);
// a failure names the first level and what differs in it.
testing::AssertionResult SameVisibleLevels(const LevelSet& actual, const LevelSet& expected);

#endif
