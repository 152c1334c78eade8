/*
 * Checks the 408-byte file form of one level, first in memory and then on disk. LevelToFileBytes
 * lays a LevelRecord out as cells, guard pairs and player, and LevelFromFileBytes turns bytes of
 * any length back into a level, repairing what is out of range. WriteLevelFile and ReadLevelFile
 * are then tested with real files in a scratch folder, including failures that must leave the
 * caller's level as it was. SampleLevel supplies the usual input, and ExpectSameLevel judges the
 * round trips.
 */
#include "rom/level_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/log.h>

#include "tests/support/scratch_dir.h"

namespace {

typedef std::pair<int, int> Cell;
typedef std::vector<Cell> Cells;

// Gives the guards in stored order and only as far as guardCount, so a comparison of two lists
// checks number, order and position at once. Slots past guardCount do not take part.
Cells GuardsOf(const LevelRecord& level)
{
    Cells guards;
    for (int i = 0; i < level.guardCount; ++i)
        guards.emplace_back(level.guardX[i], level.guardY[i]);
    return guards;
}

// A level with every kind in it, three guards and the player.
LevelRecord SampleLevel()
{
    LevelRecord level = {};
    for (int i = 0; i < kMapCells; ++i)
        level.cells[i] = static_cast<uint8_t>((i * 5 + i / 28) % kTileKinds);
    // The first guard stands in the last column and row (27, 13) and the second in the top row, so
    // the limits of the map are part of each round trip. None of the three shares the player's
    // cell at 20, 11.
    level.guardCount = 3;
    const uint8_t xs[] = {27, 3, 14};
    const uint8_t ys[] = {13, 0, 6};
    for (int i = 0; i < 3; ++i) {
        level.guardX[i] = xs[i];
        level.guardY[i] = ys[i];
    }
    level.playerX = 20;
    level.playerY = 11;
    return level;
}

// Compares what makes up the level and not the whole struct: unused guard slots may differ. The
// checks are EXPECTs, so one failure does not hide the others.
void ExpectSameLevel(const LevelRecord& actual, const LevelRecord& expected)
{
    EXPECT_EQ(GuardsOf(actual), GuardsOf(expected));
    EXPECT_EQ(Cell(actual.playerX, actual.playerY), Cell(expected.playerX, expected.playerY));
    EXPECT_EQ(0, std::memcmp(actual.cells, expected.cells, kMapCells));
}

TEST(LevelFileBytesTest, Layout)
{
    const LevelRecord level = SampleLevel();
    uint8_t bytes[kLevelFileBytes];
    // The buffer starts as 0xAA so that a byte which LevelToFileBytes leaves unwritten shows up.
    // The spare guard slots, for example, must hold 255 and not this filler.
    std::memset(bytes, 0xAA, sizeof bytes);
    LevelToFileBytes(level, bytes);

    // Cells are stored row by row, 28 to a row: column 27 of row 13 is at 13 * 28 + 27 = 391, the
    // last cell byte.
    EXPECT_EQ(bytes[0], level.Cell(0, 0));
    EXPECT_EQ(bytes[27], level.Cell(27, 0));
    EXPECT_EQ(bytes[28], level.Cell(0, 1));
    EXPECT_EQ(bytes[391], level.Cell(27, 13));
    // The 16 bytes after the cells are seven guard pairs (392 to 405) and the player (406 and
    // 407), each as column, then row.
    const std::vector<uint8_t> tail(bytes + 392, bytes + kLevelFileBytes);
    const std::vector<uint8_t> expectedTail = {27, 13, 3, 0, 14, 6,   // guards 0..2
                                               255, 255, 255, 255,    // slots 3..6 spare
                                               255, 255, 255, 255,
                                               20, 11};               // player
    EXPECT_EQ(tail, expectedTail);
}

TEST(LevelFileBytesTest, ExportImportIntoAnotherSlotGivesTheSameLevel)
{
    LevelSet set;
    set.Clear();
    set.levels[3] = SampleLevel();
    uint8_t bytes[kLevelFileBytes];
    LevelToFileBytes(set.levels[3], bytes);
    set.levels[40] = LevelFromFileBytes(bytes, kLevelFileBytes);
    ExpectSameLevel(set.levels[40], set.levels[3]);

    // Seven guards, and a single guard off the player's cell, survive too.
    LevelRecord seven = SampleLevel();
    // With all seven slots in use there is no 255 pair to end the list, so the reader has to stop
    // at the slot count. The loop gives guards from 0, 13 to 24, 7, all on the map.
    seven.guardCount = kMaxGuards;
    for (int i = 0; i < kMaxGuards; ++i) {
        seven.guardX[i] = static_cast<uint8_t>(i * 4);
        seven.guardY[i] = static_cast<uint8_t>(13 - i);
    }
    LevelToFileBytes(seven, bytes);
    ExpectSameLevel(LevelFromFileBytes(bytes, kLevelFileBytes), seven);

    LevelRecord single = SampleLevel();
    // Only the count changes: slots 1 and 2 still hold 3, 0 and 14, 6. Were they written to the
    // file, the import would return three guards instead of one.
    single.guardCount = 1;
    LevelToFileBytes(single, bytes);
    ExpectSameLevel(LevelFromFileBytes(bytes, kLevelFileBytes), single);
}

// What an import makes of a file: `length` bytes, 0 except at `patches`,
// and the guards and player that result.
struct ImportCase {
    const char* name;
    size_t length;
    std::vector<std::pair<int, uint8_t>> patches;  // (offset, byte)
    Cells guards;
    Cell player;
};

// The cases fix these rules. The guard list ends at the first pair whose column is 28 or more or
// whose row is 14 or more. An empty list becomes one guard at 0, 0. The player is clamped to 27,
// 13. After that, a lone guard on the player's cell moves one column left, or right from column 0.
// So a bad first pair with the player at 0, 0 gives a guard at 0, 0, which then moves to 1, 0.
TEST(LevelFileBytesTest, ImportFixUps)
{
    const int g = kLevelFileGuardsAt;
    const int p = kLevelFilePlayerAt;
    // A zero pair is a valid guard at 0, 0, so a file of zeros has seven guards there. They stay
    // on the player's cell, because only a lone guard is moved.
    const Cells sevenAtOrigin(7, Cell(0, 0));
    const ImportCase cases[] = {
        {"empty file", 0, {}, sevenAtOrigin, {0, 0}},
        {"all zero", 408, {}, sevenAtOrigin, {0, 0}},
        {"first pair 255", 408, {{g, 255}, {g + 1, 255}, {p, 5}, {p + 1, 6}}, {{0, 0}}, {5, 6}},
        {"first pair 255, player at 0,0", 408, {{g, 255}, {g + 1, 255}}, {{1, 0}}, {0, 0}},
        {"third pair column 28", 408,
         {{g, 1}, {g + 1, 2}, {g + 2, 3}, {g + 3, 4}, {g + 4, 28}, {g + 6, 5}, {g + 7, 5}, {p, 9}},
         {{1, 2}, {3, 4}}, {9, 0}},
        {"row 14 ends the list", 408, {{g, 4}, {g + 1, 2}, {g + 2, 27}, {g + 3, 14}, {p, 9}},
         {{4, 2}}, {9, 0}},
        {"last valid column and row", 408,
         {{g, 27}, {g + 1, 13}, {g + 2, 255}, {g + 3, 0}, {p, 3}}, {{27, 13}}, {3, 0}},
        {"player 200,200", 408, {{g, 255}, {p, 200}, {p + 1, 200}}, {{0, 0}}, {27, 13}},
        {"player 28,14", 408, {{g, 255}, {p, 28}, {p + 1, 14}}, {{0, 0}}, {27, 13}},
        {"lone guard on player at column 9", 408,
         {{g, 9}, {g + 1, 4}, {g + 2, 255}, {p, 9}, {p + 1, 4}}, {{8, 4}}, {9, 4}},
        {"lone guard on player at column 0", 408,
         {{g, 0}, {g + 1, 4}, {g + 2, 255}, {p, 0}, {p + 1, 4}}, {{1, 4}}, {0, 4}},
        {"lone guard on clamped player", 408,
         {{g, 27}, {g + 1, 13}, {g + 2, 255}, {p, 99}, {p + 1, 99}}, {{26, 13}}, {27, 13}},
        {"two guards may share the player's cell", 408,
         {{g, 5}, {g + 1, 5}, {g + 2, 6}, {g + 3, 6}, {g + 4, 255}, {p, 5}, {p + 1, 5}},
         {{5, 5}, {6, 6}}, {5, 5}},
        {"short file: second pair's row missing", g + 3, {{g, 3}, {g + 1, 2}, {g + 2, 5}},
         {{3, 2}, {5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 0}},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes past the given length hold garbage that must not be used.
        std::vector<uint8_t> bytes(kLevelFileBytes, 0);
        for (const auto& patch : c.patches)
            bytes[static_cast<size_t>(patch.first)] = patch.second;
        // 0xEE is 238, which is no valid column or row. In the short-file case, reading it as the
        // second guard's row would end the list after one guard, where seven are expected.
        for (size_t i = c.length; i < bytes.size(); ++i)
            bytes[i] = 0xEE;
        const LevelRecord level = LevelFromFileBytes(bytes.data(), c.length);
        EXPECT_EQ(GuardsOf(level), c.guards);
        EXPECT_EQ(Cell(level.playerX, level.playerY), c.player);
        // Slots past the count must be zero, so nothing of a rejected pair stays in the record.
        for (int slot = level.guardCount; slot < kMaxGuards; ++slot)
            EXPECT_EQ(Cell(level.guardX[slot], level.guardY[slot]), Cell(0, 0));
    }
}

TEST(LevelFileBytesTest, ShortInputIsPaddedWithZeros)
{
    std::vector<uint8_t> bytes(kLevelFileBytes, 0xFF);
    // Only the first 100 bytes count. Cell 99 comes from 0xFF and keeps its low three bits, 7,
    // while cell 100 and everything after it are zero. If the 0xFF guard pairs were used, the list
    // would hold one guard and not seven.
    const LevelRecord level = LevelFromFileBytes(bytes.data(), 100);
    EXPECT_EQ(level.cells[99], 7);
    EXPECT_EQ(level.cells[100], 0);
    EXPECT_EQ(GuardsOf(level), Cells(7, Cell(0, 0)));
    EXPECT_EQ(Cell(level.playerX, level.playerY), Cell(0, 0));

    // A null pointer is accepted when the length is 0, and gives the same level as a file of
    // zeros.
    const LevelRecord empty = LevelFromFileBytes(nullptr, 0);
    EXPECT_EQ(GuardsOf(empty), Cells(7, Cell(0, 0)));
    for (uint8_t cell : empty.cells)
        ASSERT_EQ(cell, 0);
}

TEST(LevelFileBytesTest, CellsKeepTheirLowThreeBits)
{
    std::vector<uint8_t> bytes(kLevelFileBytes, 0);
    const uint8_t stored[] = {0x0D, 0xFF, 0x08, 0x07, 0xF2};
    const uint8_t kinds[] = {5, 7, 0, 7, 2};
    // The step of 97 spreads the five bytes over the map: the last is at 388, still among the 392
    // cells. 0x0D is binary 1101, so its low three bits give 5.
    for (int i = 0; i < 5; ++i)
        bytes[static_cast<size_t>(i * 97)] = stored[i];
    const LevelRecord level = LevelFromFileBytes(bytes.data(), bytes.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(level.cells[i * 97], kinds[i]) << "byte " << int(stored[i]);
}

TEST(LevelFileTest, WriteThenReadIntoAnotherSlot)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    LevelSet set;
    set.Clear();
    set.levels[0] = SampleLevel();
    ASSERT_TRUE(WriteLevelFile(dir.WxFile("one.pitmaze"), set.levels[0]));
    // The size is written as a number here, so a change of kLevelFileBytes, which would alter the
    // file format, fails the test.
    EXPECT_EQ(std::filesystem::file_size(dir.File("one.pitmaze")), 408u);

    ASSERT_TRUE(ReadLevelFile(dir.WxFile("one.pitmaze"), set.levels[49]));
    ExpectSameLevel(set.levels[49], set.levels[0]);
}

TEST(LevelFileTest, WriteTruncatesAnOlderLongerFile)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // The old file is 592 bytes longer than a level. Comparing the whole file afterwards shows
    // that none of its 0x55 bytes stay at the end.
    WriteBytes(dir.File("old.pitmaze"), std::vector<uint8_t>(1000, 0x55));
    ASSERT_TRUE(WriteLevelFile(dir.WxFile("old.pitmaze"), SampleLevel()));
    uint8_t expected[kLevelFileBytes];
    LevelToFileBytes(SampleLevel(), expected);
    EXPECT_EQ(ReadBytes(dir.File("old.pitmaze")), std::vector<uint8_t>(expected, expected + kLevelFileBytes));
}

TEST(LevelFileTest, WriteReportsOpenFailureAndShortWrite)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // Silences the toolkit's log messages about the failures provoked below, until the end of the
    // test.
    wxLogNull quiet;
    EXPECT_FALSE(WriteLevelFile(dir.WxFile("missing/level.pitmaze"), SampleLevel()));
    EXPECT_FALSE(WriteLevelFile(dir.WxFile(""), SampleLevel()));  // the folder itself
    // Opens fine, but every write fails with "no space left".
    std::filesystem::create_symlink("/dev/full", dir.File("full.pitmaze"));
    EXPECT_FALSE(WriteLevelFile(dir.WxFile("full.pitmaze"), SampleLevel()));
}

TEST(LevelFileTest, ReadUsesTheFirst408BytesOnly)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    uint8_t bytes[kLevelFileBytes];
    LevelToFileBytes(SampleLevel(), bytes);
    std::vector<uint8_t> longer(bytes, bytes + kLevelFileBytes);
    // Keeps the 408 level bytes and appends 0x03 up to 5000 bytes.
    longer.resize(5000, 0x03);
    WriteBytes(dir.File("long.pitmaze"), longer);
    LevelRecord level = {};
    ASSERT_TRUE(ReadLevelFile(dir.WxFile("long.pitmaze"), level));
    ExpectSameLevel(level, SampleLevel());

    // A device or a pipe is no level file: a pipe would block the read.
    const LevelRecord read = level;
    int error = 0;
    EXPECT_FALSE(ReadLevelFile(std::string("/dev/zero"), level, error));
    EXPECT_EQ(error, kNotRegularFile);
    ASSERT_EQ(mkfifo(dir.File("pipe.pitmaze").c_str(), 0600), 0);
    EXPECT_FALSE(ReadLevelFile(dir.File("pipe.pitmaze"), level, error));
    EXPECT_EQ(error, kNotRegularFile);
    // Both refused reads were given `level` as their target, so it must still equal the copy taken
    // before them.
    ExpectSameLevel(level, read);

    // A short file reads as padded with zeros.
    longer.resize(kLevelFileGuardsAt + 2);
    WriteBytes(dir.File("short.pitmaze"), longer);
    ASSERT_TRUE(ReadLevelFile(dir.WxFile("short.pitmaze"), level));
    EXPECT_EQ(0, std::memcmp(level.cells, SampleLevel().cells, kMapCells));
    // The file ends after the first guard pair. The six missing pairs read as 0, 0, which is a
    // valid cell, so they count as guards.
    EXPECT_EQ(GuardsOf(level), Cells({{27, 13}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

TEST(LevelFileTest, ReadFailureLeavesTheLevelAlone)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    wxLogNull quiet;
    LevelRecord level = SampleLevel();
    // The level is filled beforehand, so a reader that cleared it or filled part of it before
    // failing would be noticed.
    EXPECT_FALSE(ReadLevelFile(dir.WxFile("missing.pitmaze"), level));
    ExpectSameLevel(level, SampleLevel());
    // A folder opens for reading on this system, but reading it fails.
    EXPECT_FALSE(ReadLevelFile(dir.WxFile(""), level));
    ExpectSameLevel(level, SampleLevel());
}

}  // namespace
