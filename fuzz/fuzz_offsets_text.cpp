// Any text converts to the offset that strtol gives in base 16, limited to
// the signed 32-bit range, and the level stop correction always leaves a
// range of at least one byte.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "rom/rom_offsets.h"

namespace {

// The conversion as the C library does it. strtol stops at the first NUL,
// and takes "0x" without a hex digit after it as the number 0 followed by
// other text.
int32_t ReferenceHex(const std::string& text)
{
    const std::string terminated = text.substr(0, text.find('\0'));
    const long value = std::strtol(terminated.c_str(), nullptr, 16);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string ReferenceFormat(int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return buffer;
}

int32_t CheckedParse(const std::string& text)
{
    const int32_t value = ParseHexOffset(text);
    FUZZ_CHECK(value == ReferenceHex(text));

    const std::string shown = FormatHexOffset(value);
    FUZZ_CHECK(shown == ReferenceFormat(value));
    // Shown values read back as themselves, except negative ones: their
    // two's complement text is beyond the signed range and saturates.
    FUZZ_CHECK(ParseHexOffset(shown) == (value >= 0 ? value : INT32_MAX));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckedParse(text);

    // The four dialog fields, one a line.
    std::string fields[4];
    size_t begin = 0;
    for (int i = 0; i < 4 && begin <= text.size(); ++i) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        fields[i] = text.substr(begin, end - begin);
        begin = end + 1;
    }

    RomOffsets offsets;
    offsets.levelStart = CheckedParse(fields[0]);
    offsets.levelStop = CheckedParse(fields[1]);
    offsets.graphicsOffset = CheckedParse(fields[2]);
    offsets.paletteOffset = CheckedParse(fields[3]);
    const RomOffsets typed = offsets;

    CorrectLevelStop(offsets);
    FUZZ_CHECK(offsets.levelStart == typed.levelStart);
    FUZZ_CHECK(offsets.graphicsOffset == typed.graphicsOffset);
    FUZZ_CHECK(offsets.paletteOffset == typed.paletteOffset);
    if (typed.levelStop > typed.levelStart) {
        FUZZ_CHECK(offsets.levelStop == typed.levelStop);
    } else if (typed.levelStart == INT32_MAX) {
        // start + 1 wraps to the lowest value: the stop is then "below".
        FUZZ_CHECK(offsets.levelStop == INT32_MIN);
    } else {
        FUZZ_CHECK(offsets.levelStop == typed.levelStart + 1);
    }
    const bool wrapped = typed.levelStart == INT32_MAX && typed.levelStop <= typed.levelStart;
    FUZZ_CHECK(wrapped || offsets.levelStop > offsets.levelStart);

    // The size is the 32-bit wrapping difference. It is at least 1 whenever
    // the start is not negative (the only starts a load accepts); a negative
    // start far below a positive stop gives a difference beyond 32 bits.
    const int64_t difference = int64_t{offsets.levelStop} - offsets.levelStart;
    const int32_t size32 = LevelRangeSize(offsets);
    FUZZ_CHECK(static_cast<uint32_t>(size32) == static_cast<uint32_t>(difference));
    if (wrapped)
        FUZZ_CHECK(size32 == 1);
    else
        FUZZ_CHECK(difference >= 1);
    if (offsets.levelStart >= 0)
        FUZZ_CHECK(size32 >= 1);
    return 0;
}
