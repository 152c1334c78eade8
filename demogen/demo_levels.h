#ifndef PITMAZE_DEMOGEN_DEMO_LEVELS_H
#define PITMAZE_DEMOGEN_DEMO_LEVELS_H

#include "level/level_set.h"

// The 50 levels of the demo ROM: mazes generated from a fixed seed, so that
// every run on every machine makes the same levels. Each level is a maze of
// one tile kind on the background kind 0, with a few tiles of other kinds in
// its dead ends, a strip of one kind along the bottom row, the player in the left
// part and 1..7 guards (level n has 1 + (n - 1) % 7) in the rest, every
// sprite on its own empty cell. All 50 together compress well below the
// 44048 bits of the "Original" level range.
void MakeDemoLevels(LevelSet& levels);

#endif
