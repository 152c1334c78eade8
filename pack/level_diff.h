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

#endif
