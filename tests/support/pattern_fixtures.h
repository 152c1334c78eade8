#ifndef PITMAZE_TESTS_SUPPORT_PATTERN_FIXTURES_H
#define PITMAZE_TESTS_SUPPORT_PATTERN_FIXTURES_H

// Tile pattern bytes for the tests of the tile decoder and the tile pictures.

#include <array>
#include <cstdint>

#include "gfx/tile_pixels.h"

// A deterministic byte sequence (xorshift32 from `seed`, which must not be
// 0) that uses every colour index in every tile.
inline std::array<uint8_t, kPatternBytes> NoisePattern(uint32_t seed)
{
    std::array<uint8_t, kPatternBytes> pattern;
    for (uint8_t& b : pattern) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        b = uint8_t(seed >> 24);
    }
    return pattern;
}

#endif
