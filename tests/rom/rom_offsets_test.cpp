/*
 * Pins down how offsets pass between typed text and numbers: hexadecimal text becomes an int32_t,
 * is formatted back, a level stop that is not above its start is corrected, and the range size is
 * taken from the pair. The tables include signs, stray characters and the 32-bit limits. A size is
 * stop minus start, wrapped to 32 bits.
 */
#include "rom/rom_offsets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Leading white space, one sign and one 0x prefix are skipped, then digits count up to the first
// character that is not hexadecimal, so 12G4 gives 0x12. Text without a digit gives 0. Values
// beyond the signed 32-bit range clamp: FFFFFFF0 becomes the maximum and does not wrap to -16.
TEST(ParseHexOffsetTest, ReadsLikeStrtolInBase16)
{
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"0x2a88", 0x2A88},
        {"0X2A88", 0x2A88},
        {"2A88", 0x2A88},
        {"2a88", 0x2A88},
        {" 2a88", 0x2A88},
        {"\t\n 2a88", 0x2A88},
        {"2a88 tail", 0x2A88},
        {"", 0},
        {"   ", 0},
        {"xyz", 0},
        {"12G4", 0x12},
        {"-10", -16},
        {"+1F", 31},
        {"-0x10", -16},
        {"- 5", 0},
        {"0x", 0},
        {"0xg", 0},
        {"0x 5", 0},
        {"0x0x5", 0},
        {"7FFFFFFF", kMax},
        {"80000000", kMax},
        {"FFFFFFF0", kMax},
        {"123456789ABCDEF", kMax},
        {"-7FFFFFFF", -kMax},
        {"-80000000", kMin},
        {"-80000001", kMin},
        {"-FFFFFFFFF", kMin},
        {"0000000000000000002A88", 0x2A88},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexOffset(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FormatHexOffsetTest, UpperCaseTwosComplement)
{
    EXPECT_EQ(FormatHexOffset(0), "0");
    EXPECT_EQ(FormatHexOffset(0x2A88), "2A88");
    EXPECT_EQ(FormatHexOffset(0x38E), "38E");
    // A negative value shows its 32-bit pattern without a minus sign: 2^32 - 16 is FFFFFFF0.
    EXPECT_EQ(FormatHexOffset(-16), "FFFFFFF0");
    EXPECT_EQ(FormatHexOffset(kMin), "80000000");
    EXPECT_EQ(FormatHexOffset(kMax), "7FFFFFFF");
}

TEST(FormatHexOffsetTest, PresetsShowAsInTheDialog)
{
    const RomOffsets& o = kOriginalOffsets;
    const RomOffsets& e = kExpandedOffsets;
    EXPECT_EQ(FormatHexOffset(o.levelStart) + FormatHexOffset(o.levelStop) + FormatHexOffset(o.graphicsOffset)
                  + FormatHexOffset(o.paletteOffset),
              "2A88" "400A" "5610" "38E");
    EXPECT_EQ(FormatHexOffset(e.levelStart) + FormatHexOffset(e.levelStop) + FormatHexOffset(e.graphicsOffset)
                  + FormatHexOffset(e.paletteOffset),
              "10" "4010" "9610" "438E");
    // The stop is the first byte after the range: 0x400A - 0x2A88 is 16394 - 10888 = 5506.
    EXPECT_EQ(LevelRangeSize(kOriginalOffsets), 5506);
    EXPECT_EQ(LevelRangeSize(kExpandedOffsets), 16384);
}

TEST(FormatHexOffsetTest, NegativeValueShownAgainParsesToTheMaximum)
{
    // -10 typed, shown as FFFFFFF0 the next time, accepted again.
    const int32_t typed = ParseHexOffset("-10");
    // FFFFFFF0 reads as a positive number above 7FFFFFFF, so it clamps and the sign is lost.
    EXPECT_EQ(ParseHexOffset(FormatHexOffset(typed)), kMax);
    // Every non-negative value survives the trip unchanged.
    for (int32_t value : {0, 1, 0x2A88, 0x438E, kMax})
        EXPECT_EQ(ParseHexOffset(FormatHexOffset(value)), value);
}

// A stop above the start stays; any other becomes start + 1, which makes the size 1. From kMax
// that addition wraps to kMin, and kMin - kMax wraps back to 1.
TEST(CorrectLevelStopTest, StopAtOrBelowStartBecomesStartPlusOne)
{
    const struct {
        int32_t start, stop, correctedStop, size;
    } cases[] = {
        {0x3000, 0x2000, 0x3001, 1},
        {0x3000, 0x3000, 0x3001, 1},
        {0x2A88, 0x400A, 0x400A, 5506},  // already above: unchanged
        {0, 1, 1, 1},
        {-5, -10, -4, 1},
        {-16, 0x10, 0x10, 32},
        {kMin, kMin, kMin + 1, 1},
        {kMax, 0, kMin, 1},  // wraps at the 32-bit limit
        {kMax, kMax, kMin, 1},
        {kMax, kMin, kMin, 1},
    };
    for (const auto& c : cases) {
        // The last two offsets are nonzero so that a stray write to them would show.
        RomOffsets offsets = {c.start, c.stop, 0x5610, 0x38E};
        CorrectLevelStop(offsets);
        EXPECT_EQ(offsets.levelStart, c.start);
        EXPECT_EQ(offsets.levelStop, c.correctedStop) << c.start << " " << c.stop;
        EXPECT_EQ(LevelRangeSize(offsets), c.size) << c.start << " " << c.stop;
        EXPECT_EQ(offsets.graphicsOffset, 0x5610);
        EXPECT_EQ(offsets.paletteOffset, 0x38E);
    }
}

TEST(CorrectLevelStopTest, TypedTextsFromStartToRangeSize)
{
    RomOffsets offsets = {ParseHexOffset("7FFFFFFF"), ParseHexOffset("0"), 0, 0};
    CorrectLevelStop(offsets);
    EXPECT_EQ(offsets.levelStop, kMin);
    EXPECT_EQ(LevelRangeSize(offsets), 1);
}

TEST(LevelRangeSizeTest, WrapsInsteadOfOverflowing)
{
    // kMax - kMin is 2^32 - 1, which as an int32_t is -1; kMax + 1 likewise turns into kMin.
    EXPECT_EQ(LevelRangeSize({kMin, kMax, 0, 0}), -1);
    EXPECT_EQ(LevelRangeSize({0, kMax, 0, 0}), kMax);
    EXPECT_EQ(LevelRangeSize({-1, kMax, 0, 0}), kMin);
}

}  // namespace
