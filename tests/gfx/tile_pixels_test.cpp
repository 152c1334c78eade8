#include "gfx/tile_pixels.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/master_palette.h"
#include "tests/support/pattern_fixtures.h"

namespace {

typedef std::array<uint8_t, kPatternBytes> Pattern;
typedef std::array<uint8_t, kPaletteBytes> Palette;

struct Strips {
    std::vector<uint8_t> small;
    std::vector<uint8_t> large;
};

// Decodes into buffers prefilled with a marker, so that a byte the decoder
// forgets to write shows up as a wrong colour.
Strips Decode(const Pattern& pattern, const Palette& palette)
{
    Strips s{std::vector<uint8_t>(kSmallStripBytes, 0xA5),
             std::vector<uint8_t>(kLargeStripBytes, 0x5A)};
    DecodeTileStrip(pattern.data(), palette.data(), s.small.data());
    DoubleTileStrip(s.small.data(), s.large.data());
    return s;
}

uint32_t PixelAt(const std::vector<uint8_t>& rgb, int width, int x, int y)
{
    const size_t i = (size_t(y) * width + x) * kRgbBytesPerPixel;
    return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
}

uint32_t SmallPixel(const Strips& s, int x, int y)
{
    return PixelAt(s.small, kSmallStripWidth, x, y);
}

// Every palette byte names a different colour, so the colour of a pixel
// tells which palette byte it came from.
Palette DistinctPalette()
{
    Palette p;
    for (int i = 0; i < kPaletteBytes; ++i) {
        if (i < 13)
            p[i] = uint8_t(0x00 + i);
        else if (i < 26)
            p[i] = uint8_t(0x10 + i - 13);
        else
            p[i] = uint8_t(0x21 + i - 26);
    }
    return p;
}

uint32_t ColourOf(const Palette& palette, int byteIndex)
{
    return MasterPalette[palette[byteIndex] & 0x3F];
}

TEST(TilePixels, DistinctPaletteFixtureIsDistinct)
{
    const Palette pal = DistinctPalette();
    std::set<uint32_t> colours;
    for (int i = 0; i < kPaletteBytes; ++i)
        colours.insert(ColourOf(pal, i));
    EXPECT_EQ(colours.size(), size_t(kPaletteBytes));
}

TEST(TilePixels, AllZeroInputIsBackdropGreyEverywhere)
{
    const Strips s = Decode(Pattern{}, Palette{});
    for (int y = 0; y < kSmallStripHeight; ++y)
        for (int x = 0; x < kSmallStripWidth; ++x)
            ASSERT_EQ(SmallPixel(s, x, y), 0x788084u) << "small (" << x << ", " << y << ")";
    for (int y = 0; y < kLargeStripHeight; ++y)
        for (int x = 0; x < kLargeStripWidth; ++x)
            ASSERT_EQ(PixelAt(s.large, kLargeStripWidth, x, y), 0x788084u)
                << "large (" << x << ", " << y << ")";
}

// Only the low six bits of a palette byte choose the colour.
TEST(TilePixels, PaletteByteUsesLowSixBits)
{
    const struct {
        uint8_t byte;
        uint32_t rgb;
    } cases[] = {
        {0x0F, 0x000000}, {0x4F, 0x000000}, {0x8F, 0x000000}, {0xCF, 0x000000},
        {0x20, 0xFCF8FC}, {0x30, 0xFCF8FC}, {0xF0, 0xFCF8FC},
        {0x01, 0x0000FC}, {0x41, 0x0000FC}, {0xC1, 0x0000FC},
        {0x3C, 0x00F8FC}, {0x7C, 0x00F8FC}, {0x16, 0xFC3800}, {0x96, 0xFC3800},
    };
    for (const auto& c : cases) {
        Palette pal{};
        pal[0] = c.byte;
        const Strips s = Decode(Pattern{}, pal);
        EXPECT_EQ(SmallPixel(s, 0, 0), c.rgb) << "byte " << int(c.byte);
        EXPECT_EQ(SmallPixel(s, kSmallStripWidth - 1, kSmallStripHeight - 1), c.rgb)
            << "byte " << int(c.byte);
    }

    // The same holds for the group colours: setting the top two bits of
    // every palette byte leaves the picture as it was.
    const Pattern pattern = NoisePattern(7);
    Palette high = DistinctPalette();
    for (uint8_t& b : high)
        b |= 0xC0;
    EXPECT_EQ(Decode(pattern, high).small, Decode(pattern, DistinctPalette()).small);
}

// Colour index 0 is palette byte 0 for every kind, the sprites included;
// the sprite groups' own first bytes (16, 20) are not used.
TEST(TilePixels, BackdropByteColoursIndexZeroOfAllKinds)
{
    Palette pal = DistinctPalette();
    pal[0] = 0x16;
    const Strips s = Decode(Pattern{}, pal);
    for (int y = 0; y < kSmallStripHeight; ++y)
        for (int x = 0; x < kSmallStripWidth; ++x)
            ASSERT_EQ(SmallPixel(s, x, y), 0xFC3800u)
                << "kind " << x / kSmallCellPixels << " at (" << x << ", " << y << ")";
}

// Changing one palette byte changes the picture exactly when the byte is
// used: 0 (backdrop) and bytes 1-3 of groups 1-5.
TEST(TilePixels, OnlyUsedPaletteBytesMatter)
{
    const std::set<int> used = {0, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 22, 23};
    const Pattern pattern = NoisePattern(12345);
    const Palette base = DistinctPalette();
    const std::vector<uint8_t> reference = Decode(pattern, base).small;
    for (int i = 0; i < kPaletteBytes; ++i) {
        Palette changed = base;
        changed[i] = uint8_t(base[i] == 0x2A ? 0x16 : 0x2A);
        const bool differs = Decode(pattern, changed).small != reference;
        EXPECT_EQ(differs, used.count(i) == 1) << "palette byte " << i;
    }
}

// Each pattern bit lands on one pixel: tile 4k+q of kind k is placed
// column by column, row byte r is pixel row r, bit 7 is the leftmost pixel.
TEST(TilePixels, EveryPatternBitLandsOnItsPixel)
{
    const struct {
        int dx, dy;
    } place[4] = {{0, 0}, {0, 8}, {8, 0}, {8, 8}};
    const Palette pal = DistinctPalette();
    const uint32_t backdrop = ColourOf(pal, 0);
    for (int kind = 0; kind < kCellCodes; ++kind) {
        for (int q = 0; q < 4; ++q) {
            const int tile = 4 * kind + q;
            for (int r = 0; r < 8; ++r) {
                for (int j = 0; j < 8; ++j) {
                    Pattern pattern{};
                    pattern[16 * tile + r] = uint8_t(0x80 >> j);
                    const Strips s = Decode(pattern, pal);
                    const int wantX = 16 * kind + place[q].dx + j;
                    const int wantY = place[q].dy + r;
                    for (int y = 0; y < kSmallStripHeight; ++y) {
                        for (int x = 0; x < kSmallStripWidth; ++x) {
                            const bool lit = SmallPixel(s, x, y) != backdrop;
                            ASSERT_EQ(lit, x == wantX && y == wantY)
                                << "tile " << tile << " row " << r << " bit " << (7 - j)
                                << ": pixel (" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }
}

// Plane 0 (bytes +0..+7) gives bit 0 of the colour index, plane 1
// (bytes +8..+15) bit 1. A row is written as its colour indexes.
TEST(TilePixels, PlanesFormTheColourIndex)
{
    const struct {
        int row;
        uint8_t plane0, plane1;
        const char* indexes;
    } rows[] = {
        {0, 0x55, 0x33, "01230123"},
        {1, 0xF0, 0x0F, "11112222"},
        {2, 0xFF, 0xFF, "33333333"},
        {3, 0x81, 0x00, "10000001"},
        {7, 0x00, 0x80, "20000000"},
    };
    Pattern pattern{};
    for (const auto& row : rows) {
        pattern[row.row] = row.plane0;      // tile 0, plane 0
        pattern[8 + row.row] = row.plane1;  // tile 0, plane 1
    }
    const Palette pal = DistinctPalette();
    const Strips s = Decode(pattern, pal);
    // Kind 0 uses palette group 1: index v is palette byte 4 + v.
    for (const auto& row : rows) {
        for (int x = 0; x < 8; ++x) {
            const int v = row.indexes[x] - '0';
            const int byteIndex = v == 0 ? 0 : 4 + v;
            EXPECT_EQ(SmallPixel(s, x, row.row), ColourOf(pal, byteIndex))
                << "row " << row.row << " column " << x;
        }
    }
}

// The palette bytes behind colour indexes 1, 2 and 3 of each kind.
TEST(TilePixels, EachKindUsesItsPaletteGroup)
{
    const struct {
        const char* role;
        int bytes[3];
    } kinds[kCellCodes] = {
        {"tile 0", {5, 6, 7}},    {"tile 1", {5, 6, 7}},    {"tile 2", {5, 6, 7}},
        {"tile 3", {9, 10, 11}},  {"tile 4", {9, 10, 11}},  {"tile 5", {5, 6, 7}},
        {"tile 6", {9, 10, 11}},  {"tile 7", {13, 14, 15}}, {"guard", {21, 22, 23}},
        {"player", {17, 18, 19}},
    };
    const Palette pal = DistinctPalette();
    for (int kind = 0; kind < kCellCodes; ++kind) {
        for (int v = 1; v <= 3; ++v) {
            // Colour index v at the top-left pixel of every tile of the kind.
            Pattern pattern{};
            for (int q = 0; q < 4; ++q) {
                const int tile = 4 * kind + q;
                pattern[16 * tile] = uint8_t((v & 1) ? 0x80 : 0x00);
                pattern[16 * tile + 8] = uint8_t((v & 2) ? 0x80 : 0x00);
            }
            const Strips s = Decode(pattern, pal);
            const uint32_t want = ColourOf(pal, kinds[kind].bytes[v - 1]);
            for (const int dx : {0, 8})
                for (const int dy : {0, 8})
                    EXPECT_EQ(SmallPixel(s, 16 * kind + dx, dy), want)
                        << kinds[kind].role << ", index " << v;
        }
    }
}

TEST(TilePixels, LargeStripDoublesEveryPixel)
{
    // From a decoded picture...
    const Strips s = Decode(NoisePattern(99), DistinctPalette());
    for (int y = 0; y < kSmallStripHeight; ++y) {
        for (int x = 0; x < kSmallStripWidth; ++x) {
            const uint32_t want = SmallPixel(s, x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(PixelAt(s.large, kLargeStripWidth, 2 * x + dx, 2 * y + dy), want)
                        << "small (" << x << ", " << y << ")";
        }
    }

    // ...and from arbitrary bytes, whose three channels all differ.
    std::vector<uint8_t> small(kSmallStripBytes);
    for (size_t i = 0; i < small.size(); ++i)
        small[i] = uint8_t(i * 7 + i / 480);
    std::vector<uint8_t> large(kLargeStripBytes, 0);
    DoubleTileStrip(small.data(), large.data());
    for (int y = 0; y < kLargeStripHeight; ++y)
        for (int x = 0; x < kLargeStripWidth; ++x)
            ASSERT_EQ(PixelAt(large, kLargeStripWidth, x, y),
                      PixelAt(small, kSmallStripWidth, x / 2, y / 2))
                << "large (" << x << ", " << y << ")";
}

} // namespace
