/*
 * Converts offsets between hexadecimal text and signed 32-bit numbers and keeps the level range
 * from being empty. Text that is out of range is clamped to the int32_t limits, whereas range
 * arithmetic wraps: it is done in uint32_t, where overflow is defined, and WrapToInt32 brings the
 * result back to signed.
 */
#include "rom/rom_offsets.h"

#include <cctype>
#include <cstdio>
#include <limits>

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

int32_t WrapToInt32(uint32_t value)
{
    // Two's complement reinterpretation without implementation-defined casts.
    if (value <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(value);
    // 0xFFFFFFF0 becomes 0x7FFFFFF0 plus the minimum, which is -16; both operands fit, so the sum
    // cannot overflow.
    return static_cast<int32_t>(value - 0x80000000u) + std::numeric_limits<int32_t>::min();
}

}  // namespace

int32_t ParseHexOffset(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // "0x" counts as a prefix only when a hex digit follows it; otherwise
    // the "0" alone is the number, as strtol reads it.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && HexDigitValue(text[i + 2]) >= 0)
        i += 2;

    // Accumulate with saturation: the magnitude never needs more than
    // 2^31 to decide the clamped result.
    constexpr uint64_t kLimit = 0x80000000ull;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        magnitude = magnitude * 16 + static_cast<uint64_t>(digit);
        // Past the limit the value is pinned at kLimit + 1, so even a very long run of digits
        // cannot overflow the 64 bits.
        if (magnitude > kLimit)
            magnitude = kLimit + 1;
    }
    if (negative) {
        // "-80000000" must return here: its magnitude, 2^31, does not fit the int32_t cast below.
        if (magnitude >= kLimit)
            return std::numeric_limits<int32_t>::min();
        return -static_cast<int32_t>(magnitude);
    }
    if (magnitude >= kLimit)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(magnitude);
}

std::string FormatHexOffset(int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return buffer;
}

void CorrectLevelStop(RomOffsets& offsets)
{
    // Equal offsets are corrected too, because the stop is excluded from the range.
    if (offsets.levelStop <= offsets.levelStart)
        offsets.levelStop = WrapToInt32(static_cast<uint32_t>(offsets.levelStart) + 1u);
}

int32_t LevelRangeSize(const RomOffsets& offsets)
{
    return WrapToInt32(static_cast<uint32_t>(offsets.levelStop)
                       - static_cast<uint32_t>(offsets.levelStart));
}
