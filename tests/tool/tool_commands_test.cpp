// The main path of each command of pitmaze-tool, run as a real executable
// on ROMs the tests make, checked against the editor's own code.

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_codec.h"
#include "demogen/demo_rom.h"
#include "rom/level_file.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/cell_pictures.h"
#include "tests/tool/png_reader.h"
#include "tests/reference/level_codec_reference.h"
#include "tests/tool/tool_fixture.h"
#include "tool/level_picture.h"

namespace {

// Adds the steps these tests share to the ToolTest fixture: making a demo ROM with the tool,
// decoding a PNG the tool wrote, and comparing one drawn cell with the tile decoder's own picture.
class ToolCommandsTest : public ToolTest
{
protected:
    // A failed ASSERT_ returns from this helper only, so the calling test still goes on to its
    // next step.
    void MakeDemo(const std::string& name)
    {
        const ToolRun run = Run({"make-demo", name});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.err, "");
    }

    // Uses EXPECT_ because the ASSERT_ macros need a function that returns void. A picture refused
    // at its header stays 0 x 0, so callers assert the size before they reach for pixels.
    PngPicture ReadPicture(const std::string& name)
    {
        PngPicture picture;
        std::string error;
        EXPECT_TRUE(ReadPng(ReadBytes(Path(name)), picture, error)) << error;
        return picture;
    }

    // The first pixel of the cell at (left, top) of `picture` that differs
    // from the tile decoder's picture of `code`, or "" when none does.
    static std::string CellDifference(const PngPicture& picture, int left, int top,
                                      const RomGraphics& graphics, int code, int scale)
    {
        // The expected cell is packed without gaps, while Pixel uses the width of the whole
        // picture. At scale 1, pixel (2, 1) of the cell starts at byte (1 * 16 + 2) * 3 = 54.
        // Returning text instead of a bool lets the caller's EXPECT_EQ print the position.
        const std::vector<uint8_t> cell = CellPicture(graphics.pattern, graphics.palette, code,
                                                      scale);
        const int size = kSmallCellPixels * scale;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint8_t* got = picture.Pixel(left + x, top + y);
                const uint8_t* want = &cell[(size_t(y) * size_t(size) + size_t(x)) * 3];
                if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2])
                    return "pixel (" + std::to_string(left + x) + ", " + std::to_string(top + y)
                        + ") is not that of kind " + std::to_string(code);
            }
        }
        return "";
    }
};

// Loads the generated ROM through the editor's code and checks the properties that make it useful
// as a demo: varied guard counts, sprites that do not overlap, a stream that fits, and distinct
// tile pictures. It then makes the ROM a second time to show that the output is deterministic.
TEST_F(ToolCommandsTest, MakeDemoWritesARomThatLoadsWithTheDefaultOffsets)
{
    MakeDemo("demo.nes");

    LevelSet levels;
    RomGraphics graphics;
    ASSERT_EQ(Load("demo.nes", levels, graphics).status, LoadStatus::Loaded);
    std::set<int> guardCounts;
    for (int l = 0; l < kLevelCount; ++l) {
        const LevelRecord& level = levels.levels[l];
        EXPECT_GE(level.guardCount, 1) << "level " << l + 1;
        EXPECT_LE(level.guardCount, kMaxGuards) << "level " << l + 1;
        guardCounts.insert(level.guardCount);
        // Every sprite stands on a cell of its own.
        std::set<int> cells = {level.playerY * kMapColumns + level.playerX};
        // A cell is numbered y * 28 + x, so (3, 4) is 115. The set drops duplicates: two sprites
        // on one cell leave it smaller than the guard count plus the player.
        for (int g = 0; g < level.guardCount; ++g)
            cells.insert(level.guardY[g] * kMapColumns + level.guardX[g]);
        EXPECT_EQ(cells.size(), size_t(level.guardCount) + 1) << "level " << l + 1;
    }
    // All counts lie between 1 and kMaxGuards, so a set of this size means that each possible
    // count occurs.
    EXPECT_EQ(guardCounts.size(), size_t(kMaxGuards));
    // The original range of 5506 bytes has room for 8 * 5506 = 44048 bits.
    EXPECT_LE(CountStreamBits(levels), LevelCapacityBits(LevelRangeSize(kOriginalOffsets)));

    // The ten pictures can be told apart, and none is a single colour.
    std::set<std::vector<uint8_t>> pictures;
    for (int code = 0; code < kCellCodes; ++code) {
        const std::vector<uint8_t> cell = CellPicture(graphics.pattern, graphics.palette, code, 1);
        EXPECT_NE(std::set<uint8_t>(cell.begin(), cell.end()).size(), 1u) << "kind " << code;
        pictures.insert(cell);
    }
    EXPECT_EQ(pictures.size(), size_t(kCellCodes));

    // The same file every time.
    MakeDemo("again.nes");
    EXPECT_EQ(ReadBytes(Path("demo.nes")), ReadBytes(Path("again.nes")));

    // It begins with the iNES signature, so no command but those that write
    // a ROM replaces it, even with --force.
    const std::vector<uint8_t> demo = ReadBytes(Path("demo.nes"));
    const ToolRun run = Run({"export", "again.nes", "3", "demo.nes", "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadBytes(Path("demo.nes")), demo);
}

// Takes one level through a file and back: level 5 is exported, imported over level 12 of the same
// ROM and exported from there. Equal files show that neither the slot nor the save in between
// changes what is stored.
TEST_F(ToolCommandsTest, ExportThenImportIntoAnotherSlotThenExportGivesTheSameBytes)
{
    MakeDemo("demo.nes");
    // Level 11 sits next to the slot that is overwritten; its dump is taken now and compared after
    // the import.
    const std::string otherLevelBefore = Run({"dump", "demo.nes", "11"}).out;

    ToolRun run = Run({"export", "demo.nes", "5", "five.pitmaze"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<uint8_t> exported = ReadBytes(Path("five.pitmaze"));
    ASSERT_EQ(exported.size(), size_t(kLevelFileBytes));

    // The file holds what the editor's export writes for that level.
    LevelSet levels;
    RomGraphics graphics;
    ASSERT_EQ(Load("demo.nes", levels, graphics).status, LoadStatus::Loaded);
    uint8_t expected[kLevelFileBytes];
    // The tool numbers levels from 1 and the array from 0, so level 5 is index 4.
    LevelToFileBytes(levels.levels[4], expected);
    EXPECT_EQ(exported, std::vector<uint8_t>(expected, expected + kLevelFileBytes));

    run = Run({"import", "demo.nes", "12", "five.pitmaze", "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A successful import prints nothing on either stream.
    EXPECT_EQ(run.out + run.err, "");
    run = Run({"export", "demo.nes", "12", "twelve.pitmaze"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(Path("twelve.pitmaze")), exported);
    EXPECT_EQ(Run({"dump", "demo.nes", "11"}).out, otherLevelBefore);
}

// The first resave may still alter the stream, so its result is not compared with the original
// inside the level range. From then on the ROM has to be stable: a second resave must reproduce
// every byte.
TEST_F(ToolCommandsTest, ResaveTwiceGivesAByteIdenticalRom)
{
    MakeRom("varied.nes", VariedLevels());
    const std::vector<uint8_t> original = ReadBytes(Path("varied.nes"));

    ASSERT_EQ(Run({"resave", "varied.nes", "--preset", "original"}).status, 0);
    const std::vector<uint8_t> once = ReadBytes(Path("varied.nes"));
    ASSERT_EQ(Run({"resave", "varied.nes", "--preset", "original"}).status, 0);
    EXPECT_EQ(ReadBytes(Path("varied.nes")), once);

    // Only the level range may have changed, and the levels read the same.
    ASSERT_EQ(once.size(), original.size());
    for (size_t i = 0; i < once.size(); ++i) {
        // The range is half open: the byte at levelStart belongs to it, the byte at levelStop does
        // not and must be unchanged.
        const bool inRange = i >= size_t(kOriginalOffsets.levelStart)
            && i < size_t(kOriginalOffsets.levelStop);
        if (!inRange) {
            // ASSERT_ stops at the first changed byte instead of reporting each one.
            ASSERT_EQ(once[i], original[i]) << "byte " << i;
        }
    }
    LevelSet after;
    RomGraphics graphics;
    ASSERT_EQ(Load("varied.nes", after, graphics).status, LoadStatus::Loaded);
    // The comparison is by appearance, because the encoder rewrites the kinds stored under the
    // sprites and these may differ from the fixture's.
    EXPECT_TRUE(SameVisibleLevels(after, VariedLevels()));
}

// Shrinks the level range around the demo's stream, imports a level that needs more bits, and
// expects the refusal message with exact numbers and an unchanged ROM. The same import with the
// full range then succeeds, so the refusal comes from the size and not from the level file.
TEST_F(ToolCommandsTest, ImportOfALevelThatNoLongerFitsIsRefusedAndLeavesTheRomUntouched)
{
    // A level range exactly as long as the demo's levels need.
    LevelSet levels;
    RomGraphics graphics;
    MakeDemo("demo.nes");
    ASSERT_EQ(Load("demo.nes", levels, graphics).status, LoadStatus::Loaded);
    const int32_t bits = CountStreamBits(levels);
    RomOffsets tight = kOriginalOffsets;
    // Rounds up to whole bytes, leaving at most 7 spare bits: 3299 bits would need 413 bytes,
    // which hold 3304. The message must therefore name the rounded maximum, not the demo's own bit
    // count.
    tight.levelStop = tight.levelStart + (bits + 7) / 8;
    // The option takes start, stop, graphics and palette in this order, as hexadecimal without a
    // prefix. Only the stop differs from the original preset.
    const std::string offsets = FormatHexOffset(tight.levelStart) + ","
        + FormatHexOffset(tight.levelStop) + "," + FormatHexOffset(tight.graphicsOffset) + ","
        + FormatHexOffset(tight.paletteOffset);

    // A level of raw rows: far more bits than the maze it replaces.
    LevelRecord heavy = levels.levels[0];
    // Adding 3 modulo 8 visits all eight kinds before one repeats; row 0 begins 0, 3, 6, 1, 4, 7,
    // 2, 5. That leaves no runs and no small set of kinds to exploit.
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            heavy.Cell(x, y) = uint8_t((x * 3 + y) % 8);
    uint8_t file[kLevelFileBytes];
    LevelToFileBytes(heavy, file);
    WriteBytes(Path("heavy.pitmaze"), std::vector<uint8_t>(file, file + kLevelFileBytes));
    LevelSet imported;
    ASSERT_EQ(Load("demo.nes", imported, graphics).status, LoadStatus::Loaded);
    // Repeats in memory what the command is about to do, with the level read back from its file
    // bytes, to get the bit count the message has to show.
    imported.levels[2] = LevelFromFileBytes(file, kLevelFileBytes);
    const int32_t tooMany = CountStreamBits(imported);

    const std::vector<uint8_t> before = ReadBytes(Path("demo.nes"));
    const ToolRun run = Run({"import", "demo.nes", "3", "heavy.pitmaze", "--offsets", offsets});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "pitmaze-tool: demo.nes: Maps cannot be compressed to a small enough size.\n"
              "Maps compress to "
                  + std::to_string(tooMany)
                  + " bits.\n"
                    "Maximum is "
                  + std::to_string(8 * (tight.levelStop - tight.levelStart)) + " bits.\n");
    EXPECT_EQ(ReadBytes(Path("demo.nes")), before);

    // The same import fits the full range.
    EXPECT_EQ(Run({"import", "demo.nes", "3", "heavy.pitmaze", "--preset", "original"}).status, 0);
    EXPECT_NE(ReadBytes(Path("demo.nes")), before);
}

// Renders level 7 at both scales and checks every pixel of every cell against the tile decoder,
// using the graphics and the levels as loaded back from the ROM.
TEST_F(ToolCommandsTest, RenderDrawsEachCellWithTheTilePictures)
{
    const LevelSet levels = VariedLevels();
    MakeRom("varied.nes", levels);
    LevelSet loaded;
    RomGraphics graphics;
    ASSERT_EQ(Load("varied.nes", loaded, graphics).status, LoadStatus::Loaded);

    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const ToolRun run = Run({"render", "varied.nes", "level.png", "--level", "7", "--scale",
                                 std::to_string(scale)});
        ASSERT_EQ(run.status, 0) << run.err;
        const PngPicture picture = ReadPicture("level.png");
        // 28 columns and 14 rows of 16-pixel cells make 448 x 224 at scale 1, with no border
        // around them.
        ASSERT_EQ(picture.width, 448 * scale);
        ASSERT_EQ(picture.height, 224 * scale);
        const int size = kSmallCellPixels * scale;
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x)
                ASSERT_EQ(CellDifference(picture, x * size, y * size, graphics,
                                         loaded.CellCodeAt(6, x, y), scale),
                          "");
    }
}

// Draws the overview of the whole set and samples it: nine cells, from the edges and the middle,
// in each of four levels. Positions come from the tool's own layout functions, so the test follows
// a change of layout.
TEST_F(ToolCommandsTest, RenderWithoutALevelDrawsAllFiftyWithTheirNumbers)
{
    MakeRom("varied.nes", VariedLevels());
    LevelSet loaded;
    RomGraphics graphics;
    ASSERT_EQ(Load("varied.nes", loaded, graphics).status, LoadStatus::Loaded);

    ASSERT_EQ(Run({"render", "varied.nes", "all.png"}).status, 0);
    const PngPicture picture = ReadPicture("all.png");
    ASSERT_EQ(picture.width, OverviewWidth(1));
    ASSERT_EQ(picture.height, OverviewHeight(1));

    for (int index : {0, 4, 5, 49}) {
        const int left = OverviewLevelLeft(index, 1);
        const int top = OverviewLevelTop(index, 1);
        for (int x : {0, 13, 27})
            for (int y : {0, 6, 13})
                EXPECT_EQ(CellDifference(picture, left + x * 16, top + y * 16, graphics,
                                         loaded.CellCodeAt(index, x, y), 1),
                          "")
                    << "level " << index + 1;

        // The number bar: background and the label's colour, nothing else.
        int ink = 0;
        // The bar takes the kOverviewLabelHeight pixel rows directly above the level and is as
        // wide as the level.
        for (int y = top - kOverviewLabelHeight; y < top; ++y) {
            for (int x = left; x < left + 448; ++x) {
                const uint8_t* p = picture.Pixel(x, y);
                // Packs the three bytes as 0xRRGGBB to match the colour constants: 0x12, 0x34,
                // 0x56 give 0x123456.
                const uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                ASSERT_TRUE(rgb == kOverviewBackground || rgb == kOverviewLabelColour);
                ink += rgb == kOverviewLabelColour;
            }
        }
        // A bar of pure background passes the colour check above, so the label pixels are counted
        // as well.
        EXPECT_GT(ink, 0) << "level " << index + 1 << " has no number";
    }
}

// Checks the summary against numbers from an independent encoder: the totals first, then each
// level's line, and finally that the lines add up to the total.
TEST_F(ToolCommandsTest, InfoBeginsWithTheEditorsBitCountThenOneLinePerLevel)
{
    LevelSet levels = VariedLevels();
    MakeRom("expanded.nes", levels, kExpandedOffsets);
    LevelSet loaded;
    RomGraphics graphics;
    ASSERT_EQ(Load("expanded.nes", loaded, graphics, kExpandedOffsets).status, LoadStatus::Loaded);
    // Counted by the plain reference codec; the tool counts with the fast one.
    LevelStreamStats stats;
    // The null buffer of size 0 means that only the returned bit count and the statistics are
    // wanted.
    const int32_t bits = ReferenceEncodeLevels(loaded, nullptr, 0, &stats);

    const ToolRun run = Run({"info", "--preset", "expanded", "expanded.nes"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), size_t(2 + kLevelCount));
    EXPECT_EQ(lines[0], "Maps compress to " + std::to_string(bits) + " bits.");
    // The expanded range is 16384 bytes, and 16384 * 8 = 131072.
    EXPECT_EQ(lines[1], "Maximum is 131072 bits.");

    // Each level's line: its number, bits, guards and row forms, which add
    // up to the whole stream and to 14 rows.
    int64_t sum = 0;
    for (int l = 0; l < kLevelCount; ++l) {
        int number, levelBits, guards, forms[kRowEncodingCount];
        // Eight conversions must succeed: number, bits, guards and the five form counts, in the
        // order in which the statistics index them.
        ASSERT_EQ(std::sscanf(lines[2 + l].c_str(),
                              "Level %d: bits %d, guards %d, rows: Runs %d, TwoTile %d, "
                              "Sparse %d, FourTile %d, Raw %d",
                              &number, &levelBits, &guards, &forms[0], &forms[1], &forms[2],
                              &forms[3], &forms[4]),
                  8)
            << lines[2 + l];
        EXPECT_EQ(number, l + 1);
        EXPECT_EQ(levelBits, stats.levelBits[l]);
        EXPECT_EQ(guards, levels.levels[l].guardCount);
        for (int f = 0; f < kRowEncodingCount; ++f)
            EXPECT_EQ(forms[f], stats.rowForms[l][f]) << lines[2 + l];
        // Each row is encoded in exactly one form, so the counts add up to the number of rows.
        EXPECT_EQ(std::accumulate(forms, forms + kRowEncodingCount, 0), kMapRows);
        sum += levelBits;
    }
    // The stream has no bits outside its levels, so their sizes sum to the total exactly.
    EXPECT_EQ(sum, bits);
}

// Checks the breakdown of single levels: one line for each row, one for the sprites and one for
// the sum, 14 + 2 = 16 lines. The levels chosen have 1, 3 and 1 guards.
TEST_F(ToolCommandsTest, InfoWithLevelPrintsEachRowsFormAndBitsThenTheirSum)
{
    MakeRom("r.nes", VariedLevels());
    LevelSet loaded;
    RomGraphics graphics;
    ASSERT_EQ(Load("r.nes", loaded, graphics, kOriginalOffsets).status, LoadStatus::Loaded);
    LevelStreamStats stats;
    CountStreamBits(loaded, &stats);

    for (const int level : {1, 17, 50}) {
        const ToolRun run = Run({"info", "r.nes", "--level", std::to_string(level)});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), size_t(kMapRows + 2)) << run.out;
        const int index = level - 1;
        int sum = 0;
        for (int row = 0; row < kMapRows; ++row) {
            int number = 0, rowBits = 0;
            char form[16] = {};
            // The width 15 leaves room for the terminating zero in the 16-character buffer.
            ASSERT_EQ(std::sscanf(lines[row].c_str(), "Row %d: %15s %d", &number, form, &rowBits),
                      3)
                << lines[row];
            EXPECT_EQ(number, row);  // from 0, as the editor's status bar
            EXPECT_STREQ(form, RowEncodingName(stats.rowForm[index][row])) << lines[row];
            EXPECT_EQ(rowBits, stats.rowBits[index][row]) << lines[row];
            sum += rowBits;
        }
        int spriteBits = 0;
        ASSERT_EQ(std::sscanf(lines[kMapRows].c_str(), "Guards and player: %d", &spriteBits), 1);
        // The sprites cost 13 bits plus 10 for each guard, so 23 with one guard and 43 with three.
        // For an empty level of 65 bits that leaves 42 for its 14 rows.
        EXPECT_EQ(spriteBits, 13 + 10 * loaded.levels[index].guardCount);
        // The last line is the status bar's share of the level, the sum.
        EXPECT_EQ(lines[kMapRows + 1], "Level " + std::to_string(level) + ": "
                                           + std::to_string(sum + spriteBits) + " bits");
        EXPECT_EQ(sum + spriteBits, stats.levelBits[index]);
    }
}

// Saves a hand-made level 3 and compares its dump character by character, then checks that the
// dump of all levels contains the same text.
TEST_F(ToolCommandsTest, DumpShowsTheCellsAsTheLevelViewDoesAndTheSpritePositions)
{
    LevelSet levels = VariedLevels();
    LevelRecord& level = levels.levels[2];
    for (int i = 0; i < kMapCells; ++i)
        level.cells[i] = 0;
    for (int x = 0; x < kMapColumns; ++x)
        level.Cell(x, 13) = 5;
    level.Cell(0, 0) = 1;
    level.Cell(27, 0) = 7;
    level.Cell(3, 4) = 2;  // under guard slot 1; the save's sparse row makes it 0
    level.guardCount = 2;
    // Slot 0 stands in the row of 5s and slot 1 on the lone 2 in an otherwise empty row, so the
    // dump shows one stored kind that survives the save and one that is rewritten.
    level.guardX[0] = 10, level.guardY[0] = 13;
    level.guardX[1] = 3, level.guardY[1] = 4;
    level.playerX = 27, level.playerY = 12;
    MakeRom("dump.nes", levels);

    const ToolRun run = Run({"dump", "dump.nes", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // G and P hide the kinds in the map, so the last two lines list each sprite as
    // column,row:kind, guards in slot order.
    EXPECT_EQ(run.out,
              "Level 3\n"
              "1000000000000000000000000007\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "000G000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "0000000000000000000000000000\n"
              "000000000000000000000000000P\n"
              "5555555555G55555555555555555\n"
              "Guards: 10,13:5 3,4:0\n"  // the kinds under them, as the save left them
              "Player: 27,12:0\n");

    // Without a level: all 50, one empty line between two.
    const ToolRun all = Run({"dump", "dump.nes"});
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> lines = Lines(all.out);
    // A level takes 18 lines: title, 14 rows, guards, player and the empty separator, which the
    // last level lacks. That makes 50 * 18 - 1 = 899.
    ASSERT_EQ(lines.size(), size_t(kLevelCount * 18 - 1));
    for (int l = 0; l < kLevelCount; ++l)
        EXPECT_EQ(lines[size_t(l) * 18], "Level " + std::to_string(l + 1));
    EXPECT_NE(all.out.find(run.out), std::string::npos);
}

}  // namespace
