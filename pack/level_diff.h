#ifndef PITMAZE_PACK_LEVEL_DIFF_H
#define PITMAZE_PACK_LEVEL_DIFF_H

#include <string>

#include "level/level_set.h"

// What differs between the same level of two level sets, as lines of text
// (each ending with '\n'); empty when nothing does:
//   cell 3,4: G:2 -> 0        a cell as the level text shows it, a sprite
//                             with the kind under it
//   guards: 10,13 3,4 -> 10,13   the guard list in slot order
//   player: 27,12 -> 26,12
std::string LevelDifference(const LevelSet& before, const LevelSet& after, int index);

// Whether level `index` looks the same in both sets as the level view
// shows it: the same guards in slot order, the same player and the same
// code in every cell (CellCodeAt). The kinds stored under the sprites may
// differ; they never change what a save writes (level/level_codec.h).
bool SameShownLevel(const LevelSet& a, const LevelSet& b, int index);

#endif
