#ifndef PITMAZE_LEVEL_LEVEL_ORDER_H
#define PITMAZE_LEVEL_LEVEL_ORDER_H

#include "level/level_set.h"

// The order of a pack's levels is a list: these change it. Slots are
// trusted (0..49).

// Takes level `from` out and puts it in slot `to`; the levels between
// shift by one slot toward `from` (moving 3 to 8 puts 4..8 into 3..7).
void MoveLevel(LevelSet& levels, int from, int to);

// Levels `first` and `second` change slots.
void SwapLevels(LevelSet& levels, int first, int second);

// Level `from` is copied over level `to`.
void CopyLevel(LevelSet& levels, int from, int to);

// Level `level` becomes empty, as a stream that ends before it reads: all
// cells 0, one guard and the player at column 0, row 0.
void ClearLevel(LevelSet& levels, int level);

#endif
