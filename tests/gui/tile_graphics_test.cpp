/*
 * Compares the cells that TileGraphics draws, pixel by pixel, with strips decoded directly from
 * the same pattern and palette bytes. A test fills a bitmap with a marker colour, has one cell
 * drawn into it and checks both the cell's pixels and that the marker survives around it. The
 * object is tried before a build, after one, after a second build and after Free, because its
 * images, bitmaps, device contexts and raster must appear and vanish together. The tests read its
 * members directly for that.
 */
#include "gfx/tile_graphics.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "gfx/tile_pixels.h"
#include "tests/support/pattern_fixtures.h"

namespace {

typedef std::array<uint8_t, kPatternBytes> Pattern;
typedef std::array<uint8_t, kPaletteBytes> Palette;

// Palette bytes 0..31 naming colours 0x00.. onwards, shifted by `first`.
Palette RampPalette(int first)
{
    Palette p;
    // The bytes rise by one each, so a ramp from 0x20 ends at 0x3F.
    for (int i = 0; i < kPaletteBytes; ++i)
        p[i] = uint8_t(first + i);
    return p;
}

// The colour a destination starts with; no palette colour has it.
constexpr unsigned char kMarker[3] = {0x12, 0x34, 0x56};

// A destination bitmap of cols x rows cells filled with the marker.
wxBitmap MarkedBitmap(int cols, int rows, int cellPixels)
{
    wxBitmap bmp(cols * cellPixels, rows * cellPixels);
    wxMemoryDC dc(bmp);
    // Clear paints with the background brush, so the brush has to be set before it.
    dc.SetBackground(wxBrush(wxColour(kMarker[0], kMarker[1], kMarker[2])));
    dc.Clear();
    return bmp;
}

// Draws one cell into the bitmap and returns the bitmap's pixels.
wxImage DrawInto(const TileGraphics& tg, wxBitmap& bmp, int kind, int col, int row,
                 bool large)
{
    {
        // The inner block ends the device context's life before the conversion: its destructor
        // deselects the bitmap, so the finished drawing is what gets read.
        wxMemoryDC dc(bmp);
        tg.DrawCell(kind, dc, col, row, large);
    }
    return bmp.ConvertToImage();
}

std::string Rgb(const unsigned char* p)
{
    // Six hex digits and the terminating zero take seven bytes.
    char text[8];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", p[0], p[1], p[2]);
    return text;
}

// Checks that the cell at (col, row) of `drawn` shows cell `kind` of the
// decoded strip and that every other pixel still has the marker colour.
// Reports the first pixel that differs.
::testing::AssertionResult ShowsOnlyCell(const wxImage& drawn, const std::vector<uint8_t>& strip,
                                         int stripWidth, int cellPixels, int kind, int col,
                                         int row)
{
    const unsigned char* data = drawn.GetData();
    for (int y = 0; y < drawn.GetHeight(); ++y) {
        for (int x = 0; x < drawn.GetWidth(); ++x) {
            const unsigned char* got = data + (size_t(y) * drawn.GetWidth() + x) * 3;
            // The pixel's place relative to the cell's corner, negative to the left of it or
            // above. With 16-pixel cells, col 2 and row 1, pixel (35, 20) gives cx = 3 and cy = 4;
            // for kind 3 it must equal the strip's pixel in column 3 * 16 + 3 = 51 of row 4.
            const int cx = x - col * cellPixels;
            const int cy = y - row * cellPixels;
            // The marker is expected unless the pixel lies inside the cell, so drawing outside the
            // cell's bounds fails as well as a wrong picture.
            const unsigned char* want = kMarker;
            if (cx >= 0 && cx < cellPixels && cy >= 0 && cy < cellPixels)
                want = strip.data() + (size_t(cy) * stripWidth + kind * cellPixels + cx) * 3;
            if (std::memcmp(got, want, 3) != 0) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << Rgb(got) << ", expected "
                       << Rgb(want);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The expected pictures in both sizes. The vectors have their full length from the start because
// the decoding functions receive only a raw pointer and cannot grow them.
struct DecodedStrips {
    std::vector<uint8_t> small = std::vector<uint8_t>(kSmallStripBytes);
    std::vector<uint8_t> large = std::vector<uint8_t>(kLargeStripBytes);
};

DecodedStrips DecodeBoth(const Pattern& pattern, const Palette& palette)
{
    DecodedStrips s;
    DecodeTileStrip(pattern.data(), palette.data(), s.small.data());
    // The large strip is made from the small one, so the small one must be decoded first.
    DoubleTileStrip(s.small.data(), s.large.data());
    return s;
}

TEST(TileGraphics, DrawCellCopiesOneCellAtItsPlace)
{
    const Pattern pattern = NoisePattern(2024);
    const Palette palette = RampPalette(0x01);
    const DecodedStrips strips = DecodeBoth(pattern, palette);
    TileGraphics tg;
    tg.Build(pattern.data(), palette.data());

    // The cases include the first and last kinds and the far corner of the 4 x 3 grid. In most of
    // them the kind differs from the column, so mixing up the source and destination positions
    // would show.
    const struct {
        int kind, col, row;
        bool large;
    } cases[] = {
        {0, 0, 0, false}, {3, 2, 1, false}, {9, 3, 2, false},
        {0, 0, 0, true},  {8, 1, 1, true},  {5, 2, 0, true},
    };
    for (const auto& c : cases) {
        const int cellPixels = c.large ? kLargeCellPixels : kSmallCellPixels;
        wxBitmap bmp = MarkedBitmap(4, 3, cellPixels);
        const wxImage drawn = DrawInto(tg, bmp, c.kind, c.col, c.row, c.large);
        EXPECT_TRUE(ShowsOnlyCell(drawn, c.large ? strips.large : strips.small,
                                  c.large ? kLargeStripWidth : kSmallStripWidth, cellPixels,
                                  c.kind, c.col, c.row))
            << "kind " << c.kind << " at (" << c.col << ", " << c.row << ")"
            << (c.large ? " large" : " small");
    }
}

TEST(TileGraphics, DrawCellWhileEmptyDrawsNothing)
{
    const Pattern pattern = NoisePattern(5);
    const Palette palette = RampPalette(0x10);
    TileGraphics tg;
    // The untouched picture that each drawing attempt must leave unchanged.
    const wxImage before = MarkedBitmap(2, 2, kLargeCellPixels).ConvertToImage();

    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // Built, then freed: empty again.
            tg.Build(pattern.data(), palette.data());
            tg.Free();
        }
        EXPECT_EQ(tg.m_smallImage, nullptr);
        EXPECT_EQ(tg.m_smallBitmap, nullptr);
        EXPECT_EQ(tg.m_smallDC, nullptr);
        EXPECT_EQ(tg.m_largeImage, nullptr);
        EXPECT_EQ(tg.m_largeBitmap, nullptr);
        EXPECT_EQ(tg.m_largeDC, nullptr);
        for (const bool large : {false, true}) {
            // Large cells serve for both sizes here; a small cell would still fall inside the
            // bitmap and be noticed.
            wxBitmap bmp = MarkedBitmap(2, 2, kLargeCellPixels);
            const wxImage after = DrawInto(tg, bmp, 1, 0, 0, large);
            // The comparison below reads as many bytes from both images as the first one holds, so
            // equal dimensions are required before it.
            ASSERT_EQ(after.GetWidth(), before.GetWidth());
            ASSERT_EQ(after.GetHeight(), before.GetHeight());
            EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(),
                                  size_t(before.GetWidth()) * before.GetHeight() * 3),
                      0)
                << (pass == 0 ? "never built" : "after Free") << (large ? ", large" : ", small");
        }
    }
}

TEST(TileGraphics, BuildingAgainReplacesThePictures)
{
    const Pattern pattern = NoisePattern(77);
    // The two ramps have no byte in common, 0x00 to 0x1F against 0x20 to 0x3F, so pictures kept
    // from the first build can be told from the new ones.
    const Palette first = RampPalette(0x00);
    const Palette second = RampPalette(0x20);
    TileGraphics tg;
    tg.Build(pattern.data(), first.data());
    // There is no Free in between: Build itself has to replace what the earlier call left.
    tg.Build(pattern.data(), second.data());

    // These are assertions that stop the test, since the pointers are dereferenced below.
    ASSERT_NE(tg.m_smallImage, nullptr);
    ASSERT_NE(tg.m_smallBitmap, nullptr);
    ASSERT_NE(tg.m_smallDC, nullptr);
    ASSERT_NE(tg.m_largeImage, nullptr);
    ASSERT_NE(tg.m_largeBitmap, nullptr);
    ASSERT_NE(tg.m_largeDC, nullptr);
    EXPECT_EQ(tg.m_smallImage->GetSize(), wxSize(kSmallStripWidth, kSmallStripHeight));
    EXPECT_EQ(tg.m_largeImage->GetSize(), wxSize(kLargeStripWidth, kLargeStripHeight));
    EXPECT_EQ(tg.m_smallBitmap->GetSize(), wxSize(kSmallStripWidth, kSmallStripHeight));
    EXPECT_EQ(tg.m_largeBitmap->GetSize(), wxSize(kLargeStripWidth, kLargeStripHeight));
    EXPECT_TRUE(tg.m_smallDC->IsOk());
    EXPECT_TRUE(tg.m_largeDC->IsOk());

    // The images hold the second decoding, and so does what gets drawn.
    const DecodedStrips strips = DecodeBoth(pattern, second);
    EXPECT_EQ(std::memcmp(tg.m_smallImage->GetData(), strips.small.data(), kSmallStripBytes), 0);
    EXPECT_EQ(std::memcmp(tg.m_largeImage->GetData(), strips.large.data(), kLargeStripBytes), 0);
    for (const bool large : {false, true}) {
        const int cellPixels = large ? kLargeCellPixels : kSmallCellPixels;
        for (int kind = 0; kind < kCellCodes; ++kind) {
            // The bitmap is exactly one cell, so the drawn kind must cover the marker completely.
            wxBitmap bmp = MarkedBitmap(1, 1, cellPixels);
            const wxImage drawn = DrawInto(tg, bmp, kind, 0, 0, large);
            EXPECT_TRUE(ShowsOnlyCell(drawn, large ? strips.large : strips.small,
                                      large ? kLargeStripWidth : kSmallStripWidth, cellPixels,
                                      kind, 0, 0))
                << "kind " << kind << (large ? " large" : " small");
        }
    }
}

} // namespace

// The level raster that draws whole levels holds the same 16-pixel
// pictures, and its thumbnail size averages them as the toolkit's box
// average of the strip does.
TEST(TileGraphics, RasterHoldsTheSamePicturesAndShrinksThemAsTheToolkitDoes)
{
    const Pattern pattern = NoisePattern(4242);
    const Palette palette = RampPalette(0x05);
    TileGraphics tg;
    tg.Build(pattern.data(), palette.data());
    ASSERT_NE(tg.m_smallImage, nullptr);
    // A raster with another cell size would hold a strip of another length, and the comparison
    // below reads kSmallStripBytes from it.
    ASSERT_EQ(tg.m_raster.CellPixels(), kSmallCellPixels);
    EXPECT_EQ(std::memcmp(tg.m_raster.Strip().data(), tg.m_smallImage->GetData(), kSmallStripBytes),
              0);

    // Each size divides 16, so a result pixel averages a whole block: 2 x 2 source pixels for size
    // 8, 4 x 4 for 4 and 8 x 8 for 2. The bytes must match exactly, rounding included.
    for (int size : {8, 4, 2}) {
        const wxImage scaled = tg.m_smallImage->Scale(kCellCodes * size, size,
                                                      wxIMAGE_QUALITY_BOX_AVERAGE);
        const LevelRaster shrunk = tg.m_raster.AtSize(size);
        const std::vector<uint8_t>& strip = shrunk.Strip();
        // Guards the comparison's length; at size 8 the ten kinds take 10 * 8 * 8 * 3 = 1920
        // bytes.
        ASSERT_EQ(strip.size(), size_t(kCellCodes) * size * size * 3);
        EXPECT_EQ(std::memcmp(strip.data(), scaled.GetData(), strip.size()), 0)
            << size << " pixels a cell";
    }

    // Free has to empty the raster too, not only the toolkit's images and bitmaps.
    tg.Free();
    EXPECT_TRUE(tg.m_raster.IsEmpty());
}
