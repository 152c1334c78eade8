#ifndef PITMAZE_PACK_LEVEL_TEXT_H
#define PITMAZE_PACK_LEVEL_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

#include "level/level_set.h"

// Levels as text, written by `dump` and read back by `load`. One level:
//
//   Level 3
//   1000000000000000000000000007      14 rows of 28 characters, as the
//   ...                               level view shows the cells: '0'..'7'
//   5555555555G55555555555555555      a tile kind, 'G' a guard, 'P' the player
//   Guards: 10,13:5 3,4:2             COLUMN,ROW:KIND in slot order, 1..7
//   Player: 27,12:0                   COLUMN,ROW:KIND
//
// KIND is the tile kind stored in the cell under the sprite (0..7), which
// the map cannot show; a reader takes 0 when ":KIND" is left out. Columns
// count 0..27 from the left, rows 0..13 from the top. A text holds any
// number of levels, each under its heading, in any order; between levels
// (never inside one) empty lines and lines starting with '#' are skipped.
// Trailing spaces, tabs and carriage returns are ignored on every line.

// The longest level text that the tool reads. Written as above, a level
// takes at most 495 bytes (a heading of 9, 14 rows of 29, a Guards line of
// seven entries "27,13:7" of 64 and a Player line of 16), and all 50 with
// an empty line between them at most 24,790. A megabyte leaves room forty
// times over for comments, blank lines, carriage returns and spaces, and
// stops a text without end (`yes | pitmaze-tool load ROM -`) early.
constexpr size_t kLevelTextMostBytes = size_t{1} << 20;

// Level `index` (0..49) in the form above, every line ending with '\n'.
std::string FormatLevelText(const LevelSet& levels, int index);

// One level read from a text: its slot (0..49), the level as the editor's
// model holds it (spare guard slots 0) and the line of its heading.
struct TextLevel {
    int index;
    LevelRecord level;
    int line;
};

// Why a text was refused: the line (counting from 1) and the reason.
struct LevelTextError {
    int line = 0;
    std::string reason;
};

// Reads every level of `text`. False, with `levels` emptied and `error`
// set, when anything in it breaks the rules above: a row of another width,
// a character outside 0-7/G/P, a map that disagrees with the Guards and
// Player lines, no guard or more than seven, no player, a level number
// outside 1-50 or given twice, a text without any level. Two sprites on
// one cell must agree on the kind under it.
bool ParseLevelText(const std::string& text, std::vector<TextLevel>& levels,
                    LevelTextError& error);

#endif
