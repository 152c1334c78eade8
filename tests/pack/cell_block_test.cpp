// Cells on the clipboard: the text of a copied block, what a paste reads
// from text, and where a paste puts the cells.

#include "pack/cell_block.h"

#include <gtest/gtest.h>

#include "pack/level_text.h"
#include "tests/support/level_fixtures.h"

namespace {

TEST(CellBlockTest, CopiedCellsAsTextAndBack)
{
    const LevelSet levels = VariedLevels();
    const int level = 6;
    const LevelRecord& record = levels.levels[level];
    // A block around the first guard and the player, clipped to the map.
    const int gx = record.guardX[0];
    const int gy = record.guardY[0];
    const CellBlock block = CopyCellBlock(levels, level, 0, gy, kMapColumns, 2);
    ASSERT_EQ(block.width, kMapColumns);
    ASSERT_EQ(block.height, 2);
    EXPECT_EQ(block.At(gx, 0), kGuardCode);

    const std::string text = FormatCellBlock(block);
    EXPECT_EQ(text.size(), size_t(2 * 29));
    EXPECT_EQ(text[size_t(gx)], 'G');
    CellBlock read;
    ASSERT_TRUE(ParseCellBlock(text, read));
    EXPECT_EQ(read.width, block.width);
    EXPECT_EQ(read.height, block.height);
    EXPECT_EQ(read.cells, block.cells);

    CellBlock small;
    ASSERT_TRUE(ParseCellBlock("07G\r\n1P2  \n\n", small));
    EXPECT_EQ(small.width, 3);
    EXPECT_EQ(small.height, 2);
    EXPECT_EQ(small.cells, (std::vector<CellCode>{0, 7, kGuardCode, 1, kPlayerCode, 2}));
    EXPECT_EQ(FormatCellBlock(small), "07G\n1P2\n");
}

TEST(CellBlockTest, AWholeDumpedLevelPastesAsItsMap)
{
    const LevelSet levels = VariedLevels();
    const std::string dump = FormatLevelText(levels, 12);
    CellBlock block;
    ASSERT_TRUE(ParseCellBlock("\n" + dump + "\n", block));
    ASSERT_EQ(block.width, kMapColumns);
    ASSERT_EQ(block.height, kMapRows);
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            ASSERT_EQ(block.At(x, y), levels.CellCodeAt(12, x, y)) << x << "," << y;
}

TEST(CellBlockTest, TextThatIsNoRectangleOfCellsIsRefused)
{
    CellBlock block;
    block.width = 9;
    const char* refused[] = {
        "",
        "\n\n  \n",
        "012\n01\n",           // ragged
        "012\n0123\n",
        "01x\n",               // a foreign character
        "Hello, world\n",
        "0 1\n",               // a blank inside a row
        "g\n",                 // letters are upper case
        "Level 3\n",           // a heading and nothing under it
        "Guards: 1,1:0\n",
        "8\n",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseCellBlock(text, block));
        EXPECT_EQ(block.width, 9);  // untouched
    }
    EXPECT_FALSE(ParseCellBlock(std::string(kLevelTextMostBytes + 1, '0'), block));
}

TEST(CellBlockTest, APasteDropsTheCellsOutsideTheMapAndKeepsReadingOrder)
{
    CellBlock block;
    ASSERT_TRUE(ParseCellBlock("123\n45G\n", block));
    const PlacementList inside = PastePlacements(block, 4, 6);
    ASSERT_EQ(inside.size(), 6u);
    EXPECT_EQ(inside[0].x, 4);
    EXPECT_EQ(inside[0].y, 6);
    EXPECT_EQ(inside[0].kind, 1);
    EXPECT_EQ(inside[3].x, 4);
    EXPECT_EQ(inside[3].y, 7);
    EXPECT_EQ(inside[5].kind, kGuardCode);

    // Over the right edge and the bottom: columns 26 and 27 of rows 12 and
    // 13 lie inside; over the left edge and the top only (0, 0).
    const PlacementList corner = PastePlacements(block, 26, 12);
    ASSERT_EQ(corner.size(), 4u);
    EXPECT_EQ(corner[0].x, 26);
    EXPECT_EQ(corner[1].x, 27);
    EXPECT_EQ(corner[2].y, 13);
    EXPECT_EQ(corner[3].kind, 5);
    const PlacementList left = PastePlacements(block, -2, -1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].x, 0);
    EXPECT_EQ(left[0].y, 0);
    EXPECT_EQ(left[0].kind, kGuardCode);
}

// A block of three columns and two rows, so that a flip along the wrong
// axis or one that misses the middle column shows.
TEST(CellBlockTest, FlipsMirrorTheColumnsOrTheRows)
{
    CellBlock block;
    ASSERT_TRUE(ParseCellBlock("12G\n45P\n", block));
    const struct {
        const char* name;
        CellBlock flipped;
        const char* text;
    } cases[] = {
        {"left to right", FlipLeftRight(block), "G21\nP54\n"},
        {"top to bottom", FlipTopBottom(block), "45P\n12G\n"},
        {"both", FlipTopBottom(FlipLeftRight(block)), "P54\nG21\n"},
        {"left to right twice", FlipLeftRight(FlipLeftRight(block)), "12G\n45P\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.flipped.width, 3);
        EXPECT_EQ(c.flipped.height, 2);
        EXPECT_EQ(FormatCellBlock(c.flipped), c.text);
    }
}

}  // namespace
