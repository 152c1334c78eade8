#ifndef PITMAZE_ROM_ROM_OFFSETS_H
#define PITMAZE_ROM_ROM_OFFSETS_H

#include <cstdint>
#include <string>

// The four byte positions in a ROM file that the editor works with.
struct RomOffsets {
    int32_t levelStart;      // first byte of the level range
    int32_t levelStop;       // one past the last byte of the level range
    int32_t graphicsOffset;  // 640 tile pattern bytes
    int32_t paletteOffset;   // 32 palette bytes
};

// The built-in presets. "Original" is also the default for a ROM that has
// no remembered offsets.
constexpr RomOffsets kOriginalOffsets = {0x2A88, 0x400A, 0x5610, 0x38E};
constexpr RomOffsets kExpandedOffsets = {0x10, 0x4010, 0x9610, 0x438E};

// Converts an offset typed in hexadecimal the way strtol does in base 16:
// leading white space, an optional sign and "0x" prefix, then as many hex
// digits as follow; the rest is ignored, no digit gives 0, and values
// beyond the signed 32-bit range are limited to it.
int32_t ParseHexOffset(const std::string& text);

// The value of one hexadecimal digit (either case), or -1 for any other
// character.
int HexDigitValue(char c);

// Formats a value as upper-case hexadecimal without prefix; a negative
// value shows its 32-bit two's complement (-16 gives "FFFFFFF0").
std::string FormatHexOffset(int32_t value);

// Makes the level range at least one byte long: a stop at or below the
// start becomes start + 1, wrapping at the 32-bit limit.
void CorrectLevelStop(RomOffsets& offsets);

// The size of the level range, levelStop - levelStart, with 32-bit
// wrapping arithmetic (a start of 0x7FFFFFFF corrected gives 1).
int32_t LevelRangeSize(const RomOffsets& offsets);

#endif
