#ifndef PITMAZE_TESTS_TOOL_CELL_PICTURES_H
#define PITMAZE_TESTS_TOOL_CELL_PICTURES_H

#include <cstdint>
#include <vector>

// The picture of one cell kind as the editor's tile decoder makes it from
// a ROM's 640 pattern and 32 palette bytes: S x S RGB pixels (S = 16 at
// scale 1, 32 at scale 2), rows top to bottom.
std::vector<uint8_t> CellPicture(const uint8_t* pattern, const uint8_t* palette, int code,
                                 int scale);

#endif
