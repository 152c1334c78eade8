#ifndef PITMAZE_PACK_STREAM_CHECK_H
#define PITMAZE_PACK_STREAM_CHECK_H

#include <cstdint>

#include "level/level_set.h"

// Whether a stored level stream is what the encoder makes of the levels it
// decodes to. A stream written by this editor always is; one written by
// another encoder, or read at wrong offsets, usually is not.
struct StreamCheck {
    bool identical;
    int32_t bits;             // the length of the re-encoded stream
    int64_t firstDifference;  // the first bit that differs, when not identical
    int level;                // 0..49: the level that bit belongs to
    int row;                  // 0..13, or -1 for the guard count, guards and player
};

// `levels` are those a load decoded from the stream, `stored` the first
// `length` bytes of the level range of `rangeBytes` bytes (the rest reads
// as 0 bits, as the load decodes it); they must reach at least as far as
// the re-encoded stream, or to the end of the range. Encodes the levels
// again (on a copy) and compares the re-encoded bits with the stored ones.
// A re-encoding that does not fit the range differs where the range ends.
// Where they differ is placed in the stored stream, which up to that bit
// reads as the re-encoding does.
StreamCheck CheckLevelStream(const LevelSet& levels, const uint8_t* stored, int32_t length,
                             int32_t rangeBytes);

#endif
