/*
 * Checks level drawing against a slow reference that works out one pixel at a time from the same
 * decoded tile strip. Each test builds a noise pattern, a ramp palette and varied levels, then
 * draws with LevelRaster. The first covers whole levels at many cell sizes, the second a block of
 * cells placed inside a larger image, the third sizes that cannot be drawn. The second takes its
 * expected pixels from DrawLevel, so it relies on the first for the colours themselves.
 */
#include "gfx/level_raster.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/tile_pixels.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/pattern_fixtures.h"

namespace {

typedef std::array<uint8_t, kPaletteBytes> Palette;

// Byte i holds 2i + 1, so byte 5 is 11, and neighbouring palette bytes pick different master
// palette entries.
Palette RampPalette()
{
    Palette p;
    for (int i = 0; i < kPaletteBytes; ++i)
        p[i] = uint8_t(i * 2 + 1);
    return p;
}

// Pixel (x, y) of the picture of `code` at `size` pixels a cell, worked out
// from the decoder's 16-pixel strip one pixel at a time: the strip pixel
// that covers it (nearest neighbour) at any size but a divisor of 16, the
// rounded-down mean of the square it covers at a divisor.
std::array<uint8_t, 3> ExpectedPixel(const std::vector<uint8_t>& small, int code, int size, int x,
                                     int y)
{
    auto at = [&](int sx, int sy, int c) {
        // Cells lie side by side in the strip, so pixel 2 of code 3 is in strip column 3 * 16 + 2
        // = 50.
        return unsigned(small[(size_t(sy) * kSmallStripWidth + size_t(code * 16 + sx)) * 3 + c]);
    };
    std::array<uint8_t, 3> rgb{};
    for (int c = 0; c < 3; ++c) {
        // At size 24, x = 23 reads strip column 23 * 16 / 24 = 15; at size 6, x = 5 reads column
        // 13.
        if (size >= 16 || 16 % size != 0) {
            rgb[c] = uint8_t(at(x * 16 / size, y * 16 / size, c));
            continue;
        }
        // At size 4 the block is 4, so pixel (1, 2) averages strip columns 4 to 7 and rows 8 to 11
        // of the cell.
        const int block = 16 / size;
        unsigned sum = 0;
        for (int j = 0; j < block; ++j)
            for (int i = 0; i < block; ++i)
                sum += at(x * block + i, y * block + j, c);
        rgb[c] = uint8_t(sum / unsigned(block * block));
    }
    return rgb;
}

std::string Where(int level, int x, int y)
{
    return "level " + std::to_string(level) + " pixel (" + std::to_string(x) + ", "
        + std::to_string(y) + ")";
}

TEST(LevelRaster, DrawsEveryCellOfALevelAtEachSize)
{
    const auto pattern = NoisePattern(0x2545F491u);
    const Palette palette = RampPalette();
    std::vector<uint8_t> small(kSmallStripBytes);
    DecodeTileStrip(pattern.data(), palette.data(), small.data());
    const LevelSet levels = VariedLevels();

    const LevelRaster base(pattern.data(), palette.data(), 16);
    // Multiples of 16, then its divisors, then sizes that are neither, so that both ways of
    // scaling are reached.
    for (int size : {16, 32, 48, 8, 4, 2, 1, 20, 24, 28, 6, 12}) {
        SCOPED_TRACE("size " + std::to_string(size));
        // Made directly and made from another size: the same pictures.
        const LevelRaster raster(pattern.data(), palette.data(), size);
        ASSERT_EQ(raster.CellPixels(), size);
        EXPECT_EQ(base.AtSize(size).Strip(), raster.Strip());

        for (int level : {0, 6, 49}) {
            const RgbImage image = raster.DrawLevel(levels, level);
            ASSERT_EQ(image.width, kMapColumns * size);
            ASSERT_EQ(image.height, kMapRows * size);
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    // The quotient picks the cell and the remainder the pixel in it: at size 20, x
                    // = 45 is pixel 5 of column 2.
                    const int code = levels.CellCodeAt(level, x / size, y / size);
                    const std::array<uint8_t, 3> want =
                        ExpectedPixel(small, code, size, x % size, y % size);
                    const uint8_t* got = image.Pixel(x, y);
                    // Stops at the first wrong pixel, as a scaling error would otherwise report
                    // thousands.
                    ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
                        << Where(level, x, y) << " is not that of code " << code;
                }
            }
        }
    }
}

TEST(LevelRaster, DrawCellsWritesOnlyItsRectangleAtTheGivenPlace)
{
    const auto pattern = NoisePattern(7);
    const Palette palette = RampPalette();
    const LevelSet levels = VariedLevels();
    const LevelRaster raster(pattern.data(), palette.data(), 16);
    const RgbImage level = raster.DrawLevel(levels, 3);

    // Cells (5, 2) to (7, 5) of level 4 drawn at (10, 20) of a marked image.
    constexpr uint32_t kMarker = 0x123456;
    RgbImage image(100, 100, kMarker);
    raster.DrawCells(levels, 3, 5, 2, 3, 4, image, 10, 20);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* got = image.Pixel(x, y);
            // Three cells by four at 16 pixels are 48 by 64, so columns 10 to 57 and rows 20 to
            // 83, which leaves marked pixels on all four sides.
            const bool inside = x >= 10 && x < 10 + 48 && y >= 20 && y < 20 + 64;
            if (inside) {
                // Image pixel (10, 20) matches level pixel (80, 32), the top-left corner of cell
                // (5, 2).
                const uint8_t* want = level.Pixel(5 * 16 + x - 10, 2 * 16 + y - 20);
                ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
                    << Where(3, x, y);
            } else {
                ASSERT_TRUE(got[0] == 0x12 && got[1] == 0x34 && got[2] == 0x56)
                    << Where(3, x, y) << " outside the cells was written";
            }
        }
    }
}

TEST(LevelRaster, SizesBelowOneGiveAnEmptyRasterThatDrawsNothing)
{
    const auto pattern = NoisePattern(11);
    const Palette palette = RampPalette();
    const LevelSet levels = VariedLevels();
    for (int size : {0, -1, -16}) {
        SCOPED_TRACE("size " + std::to_string(size));
        EXPECT_FALSE(LevelRaster::IsCellSize(size));
        EXPECT_TRUE(LevelRaster(pattern.data(), palette.data(), size).IsEmpty());
        EXPECT_TRUE(LevelRaster(pattern.data(), palette.data(), 16).AtSize(size).IsEmpty());
    }

    const LevelRaster empty;
    // A valid size does not bring an empty raster to life.
    EXPECT_TRUE(empty.AtSize(16).IsEmpty());
    EXPECT_EQ(empty.DrawLevel(levels, 0).width, 0);
    // Big enough for a whole 16-pixel cell, so a stray draw would land inside the image and show.
    RgbImage image(16, 16, 0xABCDEF);
    const std::vector<uint8_t> before = image.pixels;
    empty.DrawCell(3, image, 0, 0);
    EXPECT_EQ(image.pixels, before);
}

}  // namespace
