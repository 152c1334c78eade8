#ifndef PITMAZE_TESTS_ROM_OFFSETS_MATCHERS_H
#define PITMAZE_TESTS_ROM_OFFSETS_MATCHERS_H

// Comparison and printing of RomOffsets for test expectations. They live
// in RomOffsets' own (global) namespace so that the test macros find them.

#include <ostream>

#include "rom/rom_offsets.h"

inline bool operator==(const RomOffsets& a, const RomOffsets& b)
{
    return a.levelStart == b.levelStart && a.levelStop == b.levelStop
           && a.graphicsOffset == b.graphicsOffset && a.paletteOffset == b.paletteOffset;
}

inline std::ostream& operator<<(std::ostream& out, const RomOffsets& o)
{
    return out << '{' << o.levelStart << ", " << o.levelStop << ", " << o.graphicsOffset << ", "
               << o.paletteOffset << '}';
}

#endif
