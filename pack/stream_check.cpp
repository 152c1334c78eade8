#include "pack/stream_check.h"

#include <algorithm>
#include <vector>

#include "level/level_codec.h"

namespace {

int Bit(const std::vector<uint8_t>& bytes, int64_t bit)
{
    const size_t byte = size_t(bit / 8);
    if (byte >= bytes.size())
        return 0;
    return (bytes[byte] >> (7 - bit % 8)) & 1;
}

}  // namespace

StreamCheck CheckLevelStream(const LevelSet& levels, const uint8_t* stored, int32_t length,
                             int32_t rangeBytes)
{
    // Only where each part begins is wanted of this decode; up to the
    // first difference it reads as the whole stream does.
    LevelSet unused;
    LevelStreamLayout layout;
    DecodeLevels(unused, stored, length, &layout);
    const std::vector<uint8_t> storedBytes(stored, stored + std::max(length, 0));

    // The stream exactly as a save of these levels writes it.
    const EncodedStream encoded = EncodeStream(levels);
    StreamCheck check = {true, encoded.bits, 0, 0, 0};

    const int64_t capacity = int64_t{8} * rangeBytes;
    int64_t bit = 0;
    while (bit < check.bits && bit < capacity && Bit(encoded.bytes, bit) == Bit(storedBytes, bit))
        ++bit;
    if (bit == check.bits)
        return check;

    check.identical = false;
    check.firstDifference = bit;
    check.level = 0;
    check.row = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kMapRows; ++row) {
            if (layout.rowStart[level][row] <= bit) {
                check.level = level;
                check.row = row;
            }
        }
        if (layout.spritesStart[level] <= bit) {
            check.level = level;
            check.row = -1;
        }
    }
    return check;
}
