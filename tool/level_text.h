#ifndef PITMAZE_TOOL_LEVEL_TEXT_H
#define PITMAZE_TOOL_LEVEL_TEXT_H

#include <string>

#include "level/level_set.h"

// Level `index` (0..49) as text, for reading and for diffs:
//   Level <n>
//   14 lines of 28 characters, the cells as the level view shows them:
//   '0'..'7' a tile, 'G' a guard, 'P' the player
//   Guards: <column>,<row> ...   (slot order)
//   Player: <column>,<row>
// Every line ends with a line break.
std::string LevelText(const LevelSet& levels, int index);

#endif
