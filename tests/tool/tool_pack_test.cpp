// The level-pack commands of pitmaze-tool (load, export-all, import-all,
// copy, swap, check, diff, make-patch, apply-patch), run as a real
// executable on ROMs the tests make, checked against the core library.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_codec.h"
#include "pack/bps_patch.h"
#include "pack/level_text.h"
#include "rom/level_file.h"
#include "tests/reference/bit_cursor.h"
#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Levels of random cells, 1..7 guards and the player, where a guard often
// shares a cell with an earlier guard or with the player, each sprite on a
// cell of any kind.
LevelSet RandomLevels(unsigned seed)
{
    // The C++ standard fixes the numbers mt19937 gives for a seed, and the remainders below avoid
    // library distributions, whose results may vary. A failing seed can therefore be run again
    // anywhere.
    std::mt19937 random(seed);
    LevelSet levels;
    // Guard slots past guardCount are not filled below and keep what Clear leaves in them. They
    // matter, because a test compares whole level sets with memcmp.
    levels.Clear();
    for (LevelRecord& level : levels.levels) {
        for (uint8_t& cell : level.cells)
            cell = uint8_t(random() % kTileKinds);
        level.playerX = uint8_t(random() % kMapColumns);
        level.playerY = uint8_t(random() % kMapRows);
        // The count is 1 to 7, so it fits the 3 bits MakeRawStreamRom gives it and is not 0, which
        // the decoder reads as 1.
        level.guardCount = uint8_t(1 + random() % kMaxGuards);
        for (int g = 0; g < level.guardCount; ++g) {
            // One pick in six puts the guard on the one before it and one in six on the player.
            // The first guard has no earlier one, so pick 0 falls through to a random cell for it.
            const unsigned pick = random() % 6;
            if (pick == 0 && g > 0) {  // on an earlier guard
                level.guardX[g] = level.guardX[g - 1];
                level.guardY[g] = level.guardY[g - 1];
            } else if (pick == 1) {  // on the player
                level.guardX[g] = level.playerX;
                level.guardY[g] = level.playerY;
            } else {
                level.guardX[g] = uint8_t(random() % kMapColumns);
                level.guardY[g] = uint8_t(random() % kMapRows);
            }
        }
    }
    return levels;
}

// The name carries the level number from 1, with two digits: index 0 gives level01.pitmaze and
// index 49 gives level50.pitmaze.
std::string LevelFileName(int index)
{
    char name[32];
    std::snprintf(name, sizeof(name), "level%02d.pitmaze", index + 1);
    return name;
}

// Adds the helpers the pack tests share: a ROM with a hand-written stream, a checked load through
// the library, and a file copy within the folder.
class ToolPackTest : public ToolTest
{
protected:
    // A ROM whose stream stores every row raw (28 kinds of 3 bits), as
    // another encoder may: the kinds under the sprites are those of
    // `levels`, whatever they are. In the "Expanded" level range.
    void MakeRawStreamRom(const std::string& name, const LevelSet& levels)
    {
        // The normal save first makes a complete ROM with graphics. The level range alone is then
        // overwritten in memory and the whole file written back.
        MakeRom(name, EmptyLevels(), kExpandedOffsets);
        Bytes rom = ReadBytes(Path(name));
        // The larger range is needed for raw rows. A level of 14 rows takes 14 * 87 = 1218 bits,
        // and its count, seven guards and player add 3 + 70 + 10, so 50 such levels take 65,050
        // bits, about 8 KB.
        BitCursor out(&rom[size_t(kExpandedOffsets.levelStart)],
                      LevelRangeSize(kExpandedOffsets));
        for (const LevelRecord& level : levels.levels) {
            for (int y = 0; y < kMapRows; ++y) {
                // A raw row takes 2 + 1 + 28 * 3 = 87 bits, the length by which the `check` test
                // below recognises one.
                out.WriteBits(3, 2);  // dense
                out.WriteBit(1);      // raw
                for (int x = 0; x < kMapColumns; ++x)
                    out.WriteBits(level.Cell(x, y), 3);
            }
            // The order is the one the decoder reads: the guard count, each guard's column and
            // row, then the player. Fields of 5 bits hold 0 to 31, enough for columns 0-27 and
            // rows 0-13.
            out.WriteBits(level.guardCount, 3);
            for (int g = 0; g < level.guardCount; ++g) {
                out.WriteBits(level.guardX[g], 5);
                out.WriteBits(level.guardY[g], 5);
            }
            out.WriteBits(level.playerX, 5);
            out.WriteBits(level.playerY, 5);
        }
        WriteBytes(Path(name), rom);
    }

    LevelSet LoadLevels(const std::string& name, const RomOffsets& offsets = kOriginalOffsets)
    {
        LevelSet levels;
        RomGraphics graphics;
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // failed load the test goes on with whatever Load left in `levels`.
        EXPECT_EQ(Load(name, levels, graphics, offsets).status, LoadStatus::Loaded) << name;
        return levels;
    }

    void Copy(const std::string& from, const std::string& to)
    {
        // Tests that loop over seeds copy to the same names again, which copy_file refuses without
        // this option.
        std::filesystem::copy_file(Path(from), Path(to),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// Starts from a raw stream so that the kinds under the sprites are the random ones, then follows
// them through the decoder, the dump, the text parser and `load`.
TEST_F(ToolPackTest, DumpThenLoadGivesTheDecodedLevelsAndTheRomResaveMakes)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const LevelSet written = RandomLevels(seed);
        MakeRawStreamRom("r.nes", written);
        const LevelSet decoded = LoadLevels("r.nes", kExpandedOffsets);
        // The hand-written stream must decode to exactly what went in. Otherwise the comparisons
        // below would test some other levels.
        ASSERT_EQ(std::memcmp(&decoded, &written, sizeof decoded), 0);

        const ToolRun dump = Run({"dump", "r.nes", "--preset", "expanded"});
        ASSERT_EQ(dump.status, 0) << dump.err;

        // The text reads back as exactly the decoded levels, under-sprite
        // kinds and spare guard slots included.
        std::vector<TextLevel> parsed;
        // The library's own parser reads the dump, so the text is checked apart from the tool's
        // `load`.
        LevelTextError error;
        ASSERT_TRUE(ParseLevelText(dump.out, parsed, error)) << error.line << ": " << error.reason;
        ASSERT_EQ(parsed.size(), size_t(kLevelCount));
        int shared = 0;
        std::set<int> under;  // the kinds that sprites stand on
        for (const TextLevel& level : parsed) {
            const LevelRecord& l = level.level;
            under.insert(l.Cell(l.playerX, l.playerY));
            for (int g = 0; g < l.guardCount; ++g)
                under.insert(l.Cell(l.guardX[g], l.guardY[g]));
            ASSERT_EQ(std::memcmp(&level.level, &decoded.levels[level.index], sizeof(LevelRecord)),
                      0)
                << "level " << level.index + 1;
            // Counts the levels whose first two guards share a cell. The second guard copies the
            // first in one case of six, so about seven of the 50 levels are expected to count.
            shared += level.level.guardCount > 1
                && level.level.guardX[0] == level.level.guardX[1]
                && level.level.guardY[0] == level.level.guardY[1];
        }
        // These two checks guard the test data and not the tool: without shared cells and all
        // eight kinds under sprites, the comparisons above would pass without covering the hard
        // cases.
        EXPECT_GT(shared, 0) << "no level with two guards on one cell";
        EXPECT_EQ(under.size(), size_t(kTileKinds)) << "sprites do not stand on every kind";

        // Both copies start from the same raw stream. One goes through the text and `load`, the
        // other through `resave`, and they must end as the same bytes.
        Copy("r.nes", "loaded.nes");
        Copy("r.nes", "resaved.nes");
        WriteText(Path("levels.txt"), dump.out);
        const ToolRun load = Run({"load", "loaded.nes", "levels.txt", "--preset", "expanded"});
        ASSERT_EQ(load.status, 0) << load.err;
        // The report is about levels and not bytes: none changed, yet the file must still equal
        // the one `resave` makes from the raw stream.
        EXPECT_EQ(load.out, "No level changed.\n");
        ASSERT_EQ(Run({"resave", "resaved.nes", "--preset", "expanded"}).status, 0);
        EXPECT_EQ(ReadBytes(Path("loaded.nes")), ReadBytes(Path("resaved.nes")));
    }
}

// Whatever the text holds, what `load` writes is a fixed point: `check`
// accepts it and `resave` writes the same bytes again. In every other
// level the guards stand side by side in reverse slot order with the
// player left of them, each copying the cell of a sprite visited after it,
// on a row of two kinds in blocks, and any kinds stored under them: the
// rows whose form once depended on those kinds.
TEST_F(ToolPackTest, WhatLoadWritesCheckAcceptsAndResaveKeeps)
{
    for (unsigned seed : {4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelSet levels = RandomLevels(seed);
        std::mt19937 random(seed);
        // Every other slot gets the special row; the slots between keep their random levels.
        for (int l = 0; l < kLevelCount; l += 2) {
            LevelRecord& level = levels.levels[l];
            const uint8_t row = uint8_t(random() % kMapRows);
            const uint8_t kinds[2] = {uint8_t(random() % kTileKinds),
                                      uint8_t(random() % kTileKinds)};
            const int block = 2 + int(random() % 5);
            // With a block of 3 and kinds a and b, the row reads aaabbbaaabbb and so on. The two
            // kinds may also come out equal, which makes a row of a single kind.
            for (int x = 0; x < kMapColumns; ++x)
                level.Cell(x, row) = kinds[(x / block) % 2];
            // `first` is 0 to 20, so even with seven guards the rightmost stands at column 20 + 7
            // = 27, the last one.
            const int first = int(random() % (kMapColumns - kMaxGuards));
            for (int g = 0; g < level.guardCount; ++g) {
                // Guard 0 stands furthest right. With `first` 4 and three guards, they stand at
                // columns 7, 6 and 5, and the player at 4.
                level.guardX[g] = uint8_t(first + level.guardCount - g);
                level.guardY[g] = row;
                // Written after the blocks, so the kind under a guard can break the pattern that
                // the rest of the row follows.
                level.Cell(level.guardX[g], row) = uint8_t(random() % kTileKinds);
            }
            level.playerX = uint8_t(first);
            level.playerY = row;
        }
        std::string text;
        // The text is made straight from memory, so the kinds under the sprites reach `load`
        // without having passed through a save.
        for (int l = 0; l < kLevelCount; ++l)
            text += FormatLevelText(levels, l);
        WriteText(Path("levels.txt"), text);
        MakeRom("r.nes", EmptyLevels(), kExpandedOffsets);

        const ToolRun load = Run({"load", "r.nes", "levels.txt", "--preset", "expanded"});
        ASSERT_EQ(load.status, 0) << load.err;
        const ToolRun check = Run({"check", "r.nes", "--preset", "expanded"});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        // The bytes `load` wrote are kept before `resave` overwrites the same file, since the test
        // is that the second writing changes nothing.
        const Bytes saved = ReadBytes(Path("r.nes"));
        ASSERT_EQ(Run({"resave", "r.nes", "--preset", "expanded"}).status, 0);
        EXPECT_EQ(ReadBytes(Path("r.nes")), saved);
    }
}

// `load` names the slots whose level the ROM now holds differently; a text
// that changes only the kind stored under a sprite changes no level.
TEST_F(ToolPackTest, LoadCountsAKindUnderASpriteAloneAsNoChange)
{
    MakeRom("r.nes", VariedLevels());
    const Bytes rom = ReadBytes(Path("r.nes"));
    LevelSet levels = LoadLevels("r.nes");
    LevelRecord& level = levels.levels[2];
    // A reference into `levels`, so the next line changes the level that FormatLevelText prints.
    uint8_t& under = level.Cell(level.playerX, level.playerY);
    // Adding 3 modulo 8 gives another kind whatever the old one was: 6 becomes 1.
    under = uint8_t((under + 3) % kTileKinds);
    WriteText(Path("under.txt"), FormatLevelText(levels, 2));

    const ToolRun run = Run({"load", "r.nes", "under.txt", "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "No level changed.\n");
    // Here the bytes stay the same too, because MakeRom already stored the stream with the
    // editor's own save, unlike the raw stream of the first test.
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
}

TEST_F(ToolPackTest, LoadWritesOnlyTheLevelsOfTheTextAndNamesTheChangedSlots)
{
    MakeRom("r.nes", VariedLevels());
    const LevelSet before = LoadLevels("r.nes");
    LevelSet wanted = before;
    // Level 1 goes into slot 5. Indices count from 0 and the tool's numbers from 1, so index 4 is
    // reported as 5.
    wanted.levels[4] = before.levels[0];
    wanted.levels[9] = before.levels[9];  // given, but unchanged
    // The comment and the blank lines around the levels must be skipped by the parser.
    WriteText(Path("two.txt"), "# slot 5 takes level 1\n\n" + FormatLevelText(wanted, 4)
                                   + "\n\n" + FormatLevelText(wanted, 9));

    const ToolRun run = Run({"load", "r.nes", "two.txt", "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Slot 10 is in the text as well, but it holds the same level as before and must not be named.
    EXPECT_EQ(run.out, "Changed levels: 5\n");
    // Comparing all 50 slots also shows that those absent from the text were left alone.
    EXPECT_TRUE(SameVisibleLevels(LoadLevels("r.nes"), wanted));
}

TEST_F(ToolPackTest, BadTextIsRefusedWithItsLineAndReasonAndTheRomUntouched)
{
    MakeRom("r.nes", VariedLevels());
    const Bytes rom = ReadBytes(Path("r.nes"));
    const std::string good = Run({"dump", "r.nes", "3"}).out;
    ASSERT_EQ(Lines(good).size(), 17u);

    // Line n (from 1) of the good text replaced.
    auto with = [&](int n, const std::string& line) {
        std::vector<std::string> lines = Lines(good);
        lines[size_t(n) - 1] = line;
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        return text;
    };
    const std::string row = Lines(good)[1];
    const struct {
        const char* what;
        std::string text;
        std::string expected;  // after "pitmaze-tool: bad.txt:"
    } cases[] = {
        {"short row", with(5, row.substr(1)), "5: row 3 has 27 characters, not 28"},
        {"long row", with(2, row + "0"), "2: row 0 has 29 characters, not 28"},
        {"bad character", with(4, "x" + row.substr(1)), "4: column 0: 'x' is not a tile kind"},
        {"lower-case guard", with(4, "g" + row.substr(1)), "4: column 0: 'g' is not a tile kind"},
        {"no player", with(17, "Player:"), "17: the level has no player"},
        {"player line missing", good.substr(0, good.rfind("Player:")),
         "16: the text ends before the 'Player:' line: the level has no player"},
        {"no guard", with(16, "Guards:"), "16: a level needs at least one guard"},
        {"eight guards", with(16, "Guards: 0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0"),
         "16: more than seven guards (8)"},
        {"level 0", with(1, "Level 0"), "1: level number 0 is outside 1-50"},
        {"level 51", with(1, "Level 51"), "1: level number 51 is outside 1-50"},
        {"no heading", with(1, "Levels 3"), "1: expected a heading 'Level N'"},
        {"column 28", with(17, "Player: 28,3"), "17: column 28 in '28,3' is outside 0-27"},
        {"kind 8", with(17, "Player: 3,3:8"), "17: kind 8 in '3,3:8' is outside 0-7"},
        {"a G with no guard", with(2, "G" + row.substr(1)), "2: column 0 shows G, but the"},
        {"twice", good + "\n" + good, "19: level 3 is given twice (first at line 1)"},
        {"empty", "", "1: the text holds no level"},
    };
    for (const auto& c : cases) {
        WriteText(Path("bad.txt"), c.text);
        const ToolRun run = Run({"load", "r.nes", "bad.txt", "--preset", "original"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix. Some messages go on after the expected part.
        EXPECT_EQ(run.err.rfind("pitmaze-tool: bad.txt:" + c.expected, 0), 0u)
            << c.what << ": " << run.err;
    }
    // One comparison after the loop is enough: a write by any of the refused runs would show here,
    // unless a later one undid it.
    EXPECT_EQ(ReadBytes(Path("r.nes")), rom);
}

TEST_F(ToolPackTest, ExportAllThenImportAllCarriesEveryLevel)
{
    MakeRom("source.nes", VariedLevels());
    MakeRom("target.nes", EmptyLevels());
    const LevelSet source = LoadLevels("source.nes");

    // The tool makes the folder `pack` itself; the test does not create it first.
    ASSERT_EQ(Run({"export-all", "source.nes", "pack"}).status, 0);
    for (int l = 0; l < kLevelCount; ++l) {
        // The library's conversion gives the bytes each file must hold, so the export is checked
        // before the import relies on it.
        uint8_t expected[kLevelFileBytes];
        LevelToFileBytes(source.levels[l], expected);
        ASSERT_EQ(ReadBytes(Path("pack/" + LevelFileName(l))),
                  Bytes(expected, expected + kLevelFileBytes))
            << l;
    }

    // Missing files leave their slots alone.
    std::filesystem::remove(Path("pack/level02.pitmaze"));
    std::filesystem::remove(Path("pack/level50.pitmaze"));
    const ToolRun run = Run({"import-all", "target.nes", "pack", "--preset", "original"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Gives "Changed levels: 1, 3, 4" and so on up to 49, without 2 and 50, whose files were
    // removed. It holds because each remaining level of the source differs from the empty one in
    // its slot.
    std::string changed = "Changed levels: 1";
    for (int n = 3; n < kLevelCount; ++n)
        changed += ", " + std::to_string(n);
    EXPECT_EQ(run.out, changed + "\n");

    LevelSet expected = source;
    // Slots 2 and 50 keep the empty levels that the target was made with.
    expected.levels[1] = EmptyLevels().levels[1];
    expected.levels[49] = EmptyLevels().levels[49];
    EXPECT_TRUE(SameVisibleLevels(LoadLevels("target.nes"), expected));

    // A folder without level files changes nothing.
    std::filesystem::create_directory(Path("nothing"));
    const Bytes before = ReadBytes(Path("target.nes"));
    EXPECT_EQ(Run({"import-all", "target.nes", "nothing", "--preset", "original"}).status, 1);
    EXPECT_EQ(ReadBytes(Path("target.nes")), before);
}

// Each command works on the result of the one before it, and `expected` is carried along by the
// same changes made in memory.
TEST_F(ToolPackTest, CopySwapAndMoveChangeSlotsAsTheCoreSees)
{
    MakeRom("r.nes", VariedLevels());
    const LevelSet before = LoadLevels("r.nes");

    ASSERT_EQ(Run({"copy", "r.nes", "3", "7", "--preset", "original"}).status, 0);
    LevelSet expected = before;
    // The first number is the source and the second the destination: "3 7" puts index 2 into index
    // 6, and slot 3 keeps its level.
    expected.levels[6] = before.levels[2];
    EXPECT_TRUE(SameVisibleLevels(LoadLevels("r.nes"), expected));

    ASSERT_EQ(Run({"swap", "r.nes", "1", "50", "--preset", "original"}).status, 0);
    std::swap(expected.levels[0], expected.levels[49]);
    EXPECT_TRUE(SameVisibleLevels(LoadLevels("r.nes"), expected));

    // A move takes the level out and shifts those between: 3 to 8 puts
    // 4..8 into 3..7, and back again.
    const LevelSet beforeMove = expected;
    ASSERT_EQ(Run({"move", "r.nes", "3", "8", "--preset", "original"}).status, 0);
    // Reads from `beforeMove`, since `expected` is being overwritten: the old level 3 is already
    // gone from index 2 when it is needed for index 7.
    for (int slot = 2; slot < 7; ++slot)
        expected.levels[slot] = beforeMove.levels[slot + 1];
    expected.levels[7] = beforeMove.levels[2];
    EXPECT_TRUE(SameVisibleLevels(LoadLevels("r.nes"), expected));
    // The opposite move must undo the first completely, which also covers a move towards a lower
    // number.
    ASSERT_EQ(Run({"move", "r.nes", "8", "3", "--preset", "original"}).status, 0);
    EXPECT_TRUE(SameVisibleLevels(LoadLevels("r.nes"), beforeMove));

    // A number outside 1-50 and a missing operand are mistakes in the command line and give status
    // 2; refused input files give 1.
    EXPECT_EQ(Run({"copy", "r.nes", "3", "51"}).status, 2);
    EXPECT_EQ(Run({"swap", "r.nes", "1"}).status, 2);
}

// The ROM's stream with its part [start, end) (in bits) replaced by `bits`.
Bytes ReplaceBits(const Bytes& stream, int32_t start, int32_t end, int32_t total,
                  const std::function<void(BitCursor&)>& bits)
{
    // The 64 spare bytes leave room for 512 more bits, far more than a raw row of 87 bits can add.
    Bytes out(stream.size() + 64, 0);
    BitCursor writer(out.data(), int32_t(out.size()));
    // BitCursor takes a pointer to writable bytes, but this one is only read from, so the const
    // stream stays as it is.
    BitCursor reader(const_cast<uint8_t*>(stream.data()), int32_t(stream.size()));
    for (int32_t i = 0; i < total; ++i) {
        const uint8_t bit = reader.ReadBit();
        // The new bits go in once, just before the first old bit of the part. This needs `start`
        // below `total`, or they would not be written at all.
        if (i == start)
            bits(writer);
        // Old bits inside the part are read but dropped; those after it follow directly. With
        // start 10, end 13 and 87 new bits, old bit 13 lands at bit 97.
        if (i < start || i >= end)
            writer.WriteBit(bit);
    }
    return out;
}

TEST_F(ToolPackTest, CheckSaysWhereAStreamOfAnotherEncodingDiffers)
{
    MakeRom("r.nes", VariedLevels());
    ToolRun run = Run({"check", "r.nes"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the start of the sentence is compared, as figures about the stream follow it.
    EXPECT_EQ(run.out.rfind("The stored stream re-encodes identically (", 0), 0u) << run.out;

    // The same levels, written another valid way: level 4's row 6 as raw
    // kinds, and level 9's guard count 1 as 0 (which reads as 1).
    const Bytes rom = ReadBytes(Path("r.nes"));
    const Bytes stream(rom.begin() + kOriginalOffsets.levelStart,
                       rom.begin() + kOriginalOffsets.levelStop);
    LevelSet levels;
    LevelStreamLayout layout;
    // The layout records at which bit each row and each level's sprites begin, which tells the
    // cases below what to replace.
    DecodeLevels(levels, stream.data(), int32_t(stream.size()), &layout);
    // A stored count of 0 reads as 1, so the second case keeps the same level only if level 1
    // really has one guard.
    ASSERT_EQ(levels.levels[0].guardCount, 1);
    int row = 0;  // the first row of level 4 that is not stored raw (87 bits)
    // A row that is already raw would be replaced by itself and leave `check` nothing to find. The
    // length of 87 bits is 2 + 1 + 28 * 3.
    while (layout.rowStart[3][row + 1] - layout.rowStart[3][row] == 87)
        ++row;
    const struct {
        const char* what;
        int32_t start, end;
        std::function<void(BitCursor&)> bits;
        std::string where;
    } cases[] = {
        {"raw row", layout.rowStart[3][row], layout.rowStart[3][row + 1],
         [&](BitCursor& out) {
             // Writes the same raw form as MakeRawStreamRom: the dense mark, the raw mark and 28
             // kinds of 3 bits.
             out.WriteBits(3, 2);
             out.WriteBit(1);
             for (int x = 0; x < kMapColumns; ++x)
                 out.WriteBits(levels.levels[3].Cell(x, row), 3);
         },
         "level 4, row " + std::to_string(row) + "."},
        // 000 for 001: the third bit differs.
        {"guard count 0", layout.spritesStart[0], layout.spritesStart[0] + 3,
         [](BitCursor& out) { out.WriteBits(0, 3); }, "level 1, guards and player."},
    };
    for (const auto& c : cases) {
        Bytes changed = rom;
        // The replacement may have another length than the old part, which moves all bits behind
        // it, so the whole stream is rebuilt up to its end.
        const Bytes other = ReplaceBits(stream, c.start, c.end, layout.end, c.bits);
        // Only as many bytes as the level range holds are copied back. The spare bytes of
        // ReplaceBits must not run into what follows the range in the ROM.
        std::copy_n(other.begin(), stream.size(), changed.begin() + kOriginalOffsets.levelStart);
        WriteBytes(Path("other.nes"), changed);
        // The changed stream must still decode to the same levels. If it did not, `check` would be
        // reporting damage and not another encoding.
        ASSERT_TRUE(SameVisibleLevels(LoadLevels("other.nes"), levels)) << c.what;

        run = Run({"check", "other.nes"});
        EXPECT_EQ(run.status, 1) << c.what << run.err;
        long bit = -1;
        // The format reads at most 63 characters up to the line's end, which leaves room for the
        // closing zero.
        char where[64] = {};
        ASSERT_EQ(std::sscanf(run.out.c_str(),
                              "The stored stream differs from its re-encoding at bit %ld: %63[^\n]",
                              &bit, where),
                  2)
            << run.out;
        EXPECT_EQ(where, c.where) << c.what;
        // The bits before `start` are copied unchanged, so the first difference cannot lie
        // earlier. It must also come before the replaced part ends, as the old and new forms
        // differ within it.
        EXPECT_GE(bit, c.start) << c.what;
        EXPECT_LT(bit, c.end) << c.what;
    }
}

TEST_F(ToolPackTest, DiffListsWhatChangedAndExitsAsDiffDoes)
{
    LevelSet levels = VariedLevels();
    MakeRom("a.nes", levels);
    MakeRom("b.nes", levels);
    ToolRun run = Run({"diff", "a.nes", "b.nes"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // Level 7 as saved, with one cell of a row without sprites changed,
    // and the player moved there.
    const LevelSet saved = LoadLevels("a.nes");
    LevelRecord& level = levels.levels[6];
    // Takes the level as the ROM holds it, since a save may store another kind under a sprite than
    // the one in memory. Otherwise the diff could list cells this test did not change.
    level = saved.levels[6];
    int row = 0;
    // The player and at most seven guards take up no more than 8 of the 14 rows, so the search
    // finds a free one.
    while (row == level.playerY || std::count(level.guardY, level.guardY + level.guardCount, row))
        ++row;
    const int oldCell = level.Cell(5, row);
    level.Cell(5, row) = uint8_t((oldCell + 1) % kTileKinds);
    // Kept before the player moves, because the old position appears both in a cell line and in
    // the player line of the diff.
    const std::string oldPlayer =
        std::to_string(level.playerX) + "," + std::to_string(level.playerY);
    // Column 9 leaves the painted cell in column 5 uncovered, so both changes show in the diff.
    level.playerX = 9;
    level.playerY = uint8_t(row);
    MakeRom("b.nes", levels);
    run = Run({"diff", "a.nes", "b.nes"});
    EXPECT_EQ(run.status, 1) << run.err;
    // Only level 7, with the painted cell, the player's two cells and its move.
    EXPECT_EQ(run.out.rfind("Level 7\n", 0), 0u) << run.out;
    // Starting at position 1 passes over the heading of level 7; a second "Level " would mean that
    // another level is listed.
    EXPECT_EQ(run.out.find("Level ", 1), std::string::npos) << run.out;
    const std::string at = "," + std::to_string(row);
    // The lines for the player's two cells are given only in part, as what follows depends on the
    // kinds stored there.
    for (const std::string& line :
         {"  cell 5" + at + ": " + std::to_string(oldCell) + " -> "
              + std::to_string((oldCell + 1) % kTileKinds) + "\n",
          "  cell " + oldPlayer + ": P:", "  cell 9" + at + ": ",
          "  player: " + oldPlayer + " -> 9" + at + "\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;

    // The statuses are those of the Unix diff: 0 for equal, 1 for different and 2 for trouble,
    // such as a missing file or operand.
    EXPECT_EQ(Run({"diff", "a.nes", "missing.nes"}).status, 2);
    EXPECT_EQ(Run({"diff", "a.nes"}).status, 2);
}

TEST_F(ToolPackTest, PatchesRoundTripAndBadOnesWriteNothing)
{
    MakeRom("original.nes", VariedLevels());
    Copy("original.nes", "modified.nes");
    ASSERT_EQ(Run({"swap", "modified.nes", "1", "2", "--preset", "original"}).status, 0);
    Bytes longer = ReadBytes(Path("modified.nes"));
    // Bytes added at the end make a patch that has to lengthen the file.
    longer.resize(longer.size() + 3000, 0xEE);
    WriteBytes(Path("longer.nes"), longer);

    // The three cases are a change of the same length, a longer file and no change at all, for
    // which the patch must still be valid and give the original back.
    for (const char* modified : {"modified.nes", "longer.nes", "original.nes"}) {
        SCOPED_TRACE(modified);
        std::filesystem::remove(Path("p.ips"));
        // Without --force, apply-patch refuses to replace an existing file that is a ROM, so the
        // output of the last round has to go.
        std::filesystem::remove(Path("out.nes"));
        ToolRun run = Run({"make-patch", "original.nes", modified, "p.ips"});
        ASSERT_EQ(run.status, 0) << run.err;
        run = Run({"apply-patch", "original.nes", "p.ips", "out.nes"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(Path("out.nes")), ReadBytes(Path(modified)));
    }

    std::filesystem::remove(Path("p.ips"));
    ASSERT_EQ(Run({"make-patch", "original.nes", "modified.nes", "p.ips"}).status, 0);
    const Bytes good = ReadBytes(Path("p.ips"));
    // Makes sure that the cuts below fall inside the patch. Twelve bytes hold the 5 of "PATCH", a
    // 3-byte offset, a 2-byte length and only two more, so the first record is incomplete.
    ASSERT_GT(good.size(), 20u);
    // One record of two bytes at offset 0xFFFFFF. The first byte is the last that a 24-bit offset
    // reaches, and the second would land at 0x1000000, exactly 16 MB.
    Bytes pastLimit = {'P', 'A', 'T', 'C', 'H', 0xFF, 0xFF, 0xFF, 0x00, 0x02, 1, 2, 'E', 'O', 'F'};
    const struct {
        const char* what;
        Bytes patch;
    } bad[] = {
        {"truncated record", Bytes(good.begin(), good.begin() + 12)},
        {"missing trailer", Bytes(good.begin(), good.end() - 3)},
        {"offset past 16 MB", pastLimit},
    };
    const Bytes rom = ReadBytes(Path("original.nes"));
    for (const auto& c : bad) {
        WriteBytes(Path("bad.ips"), c.patch);
        std::filesystem::remove(Path("out.nes"));
        const ToolRun run = Run({"apply-patch", "original.nes", "bad.ips", "out.nes"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err.rfind("pitmaze-tool: bad.ips: The patch is refused", 0), 0u)
            << c.what << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.nes"))) << c.what;
    }
    EXPECT_EQ(ReadBytes(Path("original.nes")), rom);
}

// BPS by the name or --format, IPS for other names; apply-patch tells
// them by their first bytes.
TEST_F(ToolPackTest, BpsPatchesRoundTripAndTheFormatFollowsTheNameOrTheOption)
{
    MakeRom("original.nes", VariedLevels());
    Copy("original.nes", "modified.nes");
    ASSERT_EQ(Run({"swap", "modified.nes", "1", "2", "--preset", "original"}).status, 0);
    Bytes shorter = ReadBytes(Path("modified.nes"));
    // A shorter result makes sure that both formats also carry a reduced length: the file must not
    // keep its last 100 bytes.
    shorter.resize(shorter.size() - 100);
    WriteBytes(Path("shorter.nes"), shorter);

    // The ending decides in either case of letters, other endings give IPS, and --format wins over
    // the name. `begins` is the signature the written patch must start with.
    const struct {
        std::vector<std::string> options;
        const char* patch;
        const char* begins;
    } cases[] = {
        {{}, "p.bps", "BPS1"},
        {{}, "P.BPS", "BPS1"},
        {{}, "p.ips", "PATCH"},
        {{}, "p.patch", "PATCH"},
        {{"--format", "ips"}, "q.bps", "PATCH"},
        {{"--format", "bps"}, "q.ips", "BPS1"},
    };
    for (const auto& c : cases) {
        for (const char* modified : {"modified.nes", "shorter.nes", "original.nes"}) {
            SCOPED_TRACE(std::string(c.patch) + " " + modified);
            std::filesystem::remove(Path(c.patch));
            std::filesystem::remove(Path("out.nes"));
            std::vector<std::string> arguments = {"make-patch", "original.nes", modified, c.patch};
            // The options follow the file names here, so the tool has to accept them in that
            // place.
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            ToolRun run = Run(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            // The format is read from the patch itself, since a round trip alone would also
            // succeed with the wrong one.
            EXPECT_EQ(ReadText(Path(c.patch)).rfind(c.begins, 0), 0u);
            // No format is passed here, so a file named q.bps that holds an IPS patch has to be
            // recognised by its content.
            run = Run({"apply-patch", "original.nes", c.patch, "out.nes"});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(ReadBytes(Path("out.nes")), ReadBytes(Path(modified)));
        }
    }
    // An unknown format is a mistake in the command line: status 2, and no file is left behind.
    EXPECT_EQ(
        Run({"make-patch", "original.nes", "modified.nes", "r.bps", "--format", "ups"}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(Path("r.bps")));
}

// A wrong original, a cut, altered or extended patch and a wrong result:
// status 1, the reason, and neither the ROM nor an existing output touched.
TEST_F(ToolPackTest, BpsPatchesRefusedWriteNothing)
{
    MakeRom("original.nes", VariedLevels());
    Copy("original.nes", "modified.nes");
    ASSERT_EQ(Run({"swap", "modified.nes", "1", "2", "--preset", "original"}).status, 0);
    Copy("original.nes", "other.nes");
    // Swapping two other levels gives a ROM with different content, so its checksum does not fit
    // the patch.
    ASSERT_EQ(Run({"swap", "other.nes", "3", "4", "--preset", "original"}).status, 0);
    ASSERT_EQ(Run({"make-patch", "original.nes", "modified.nes", "p.bps"}).status, 0);
    const Bytes good = ReadBytes(Path("p.bps"));
    const Bytes original = ReadBytes(Path("original.nes"));
    const Bytes other = ReadBytes(Path("other.nes"));

    // Another ROM of the same size: the exact sentence, with both files'
    // checksums and sizes.
    WriteText(Path("out.nes"), "kept");
    // With --force the existing output is no reason to refuse, so the refusal must come from the
    // patch not fitting the ROM.
    ToolRun run = Run({"apply-patch", "other.nes", "p.bps", "out.nes", "--force"});
    EXPECT_EQ(run.status, 1);
    char crcs[40];
    std::snprintf(crcs, sizeof crcs, "%08X", BpsCrc32(original));
    std::string expected = "pitmaze-tool: p.bps: This patch is for another file: it expects CRC-32 "
        + std::string(crcs) + " and " + GroupedNumber(original.size()) + " bytes, other.nes has ";
    // The buffer is used again; the first checksum has already been copied into `expected`.
    std::snprintf(crcs, sizeof crcs, "%08X", BpsCrc32(other));
    expected += std::string(crcs) + " and " + GroupedNumber(other.size()) + " bytes.\n";
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(ReadText(Path("out.nes")), "kept");
    EXPECT_EQ(ReadBytes(Path("other.nes")), other);

    // The same patch into the ROM itself: refused the same way, the ROM kept.
    run = Run({"apply-patch", "other.nes", "p.bps", "other.nes", "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("This patch is for another file"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(Path("other.nes")), other);

    Bytes altered = good;
    // Flips a single bit in the middle, which the patch's checksum over its own bytes has to
    // notice.
    altered[good.size() / 2] ^= 0x10;
    Bytes extended = good;
    extended.push_back(0);
    // The result's checksum changed, the patch's own made to fit it.
    Bytes wrongResult(good.begin(), good.end() - 4);
    // A BPS patch ends with the CRC-32 of the source, of the target and of the patch, 4 bytes
    // each. With the last one cut off, the final byte belongs to the target's checksum.
    wrongResult[wrongResult.size() - 1] ^= 1;
    const uint32_t patchCrc = BpsCrc32(wrongResult);
    // Appends the new checksum with its lowest byte first, as BPS stores it: 0x11223344 becomes 44
    // 33 22 11. Without it the patch would be refused as altered, before its result is ever
    // compared.
    for (int i = 0; i < 4; ++i)
        wrongResult.push_back(uint8_t(patchCrc >> (8 * i)));
    // Cutting 20 bytes takes the 12 of the checksums and 8 of the data before them, while the
    // first 9 bytes alone are too few for any complete patch.
    const struct {
        const char* what;
        Bytes patch;
        const char* reason;
    } bad[] = {
        {"cut short", Bytes(good.begin(), good.begin() + 9), "cut short"},
        {"cut before its checksums", Bytes(good.begin(), good.end() - 20), "truncated"},
        {"altered", altered, ""},
        {"extended", extended, ""},
        {"wrong result", wrongResult, "the file it makes has CRC-32"},
        {"neither format", Bytes{'P', 'A', 'T', 'C'}, "not a patch"},
    };
    for (const auto& c : bad) {
        WriteBytes(Path("bad.bps"), c.patch);
        run = Run({"apply-patch", "original.nes", "bad.bps", "out.nes", "--force"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(
            run.err.rfind("pitmaze-tool: bad.bps: The patch is refused, nothing was written: ", 0),
            0u)
            << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
        // The file still holds the text written before the first refusal, so none of the runs may
        // have touched it.
        EXPECT_EQ(ReadText(Path("out.nes")), "kept") << c.what;
    }
    EXPECT_EQ(ReadBytes(Path("original.nes")), original);
}

TEST_F(ToolPackTest, NewOutputsFollowTheOutputRuleAndApplyPatchWritesTheRomOnlyWithForce)
{
    MakeRom("game.nes", VariedLevels());
    Copy("game.nes", "other.nes");
    ASSERT_EQ(Run({"swap", "other.nes", "1", "2", "--preset", "original"}).status, 0);
    ASSERT_EQ(Run({"make-patch", "game.nes", "other.nes", "p.ips"}).status, 0);
    const Bytes rom = ReadBytes(Path("game.nes"));
    const Bytes patched = ReadBytes(Path("other.nes"));
    const std::string dump = Run({"dump", "game.nes", "--preset", "original"}).out;

    // The table pairs each command with what stands at its output. A file of the command's own
    // kind may be replaced, other content needs --force, and an input other than apply-patch's ROM
    // is refused even then. "./game.nes" checks that the ROM is recognised under another spelling
    // of its path.
    const struct {
        std::vector<std::string> arguments;
        std::string existing;  // what "out" held before ("" for nothing)
        bool written;
        std::string message;  // part of the error, when refused
    } cases[] = {
        {{"dump", "game.nes", "--output", "out"}, "", true, ""},
        {{"dump", "game.nes", "-o", "out"}, "Level 3\n", true, ""},
        {{"dump", "game.nes", "--output", "out"}, "notes", false, "is not a level text"},
        {{"dump", "game.nes", "--output", "out", "--force"}, "notes", true, ""},
        {{"dump", "game.nes", "--output", "game.nes", "--force"}, "", false, "itself"},
        {{"make-patch", "game.nes", "other.nes", "out"}, "PATCH and more", true, ""},
        {{"make-patch", "game.nes", "other.nes", "out"},
         "notes",
         false,
         "is not an IPS or BPS patch"},
        {{"make-patch", "game.nes", "other.nes", "out", "--force"}, "notes", true, ""},
        {{"make-patch", "game.nes", "other.nes", "game.nes", "--force"}, "", false, "itself"},
        {{"make-patch", "game.nes", "other.nes", "other.nes", "--force"}, "", false, "itself"},
        {{"apply-patch", "game.nes", "p.ips", "out"}, "", true, ""},
        {{"apply-patch", "game.nes", "p.ips", "out"}, "an old ROM", false, "use --force"},
        {{"apply-patch", "game.nes", "p.ips", "out", "--force"}, "an old ROM", true, ""},
        {{"apply-patch", "game.nes", "p.ips", "p.ips", "--force"}, "", false, "the patch itself"},
        {{"apply-patch", "game.nes", "p.ips", "./game.nes"}, "", false, "Use --force"},
    };
    for (const auto& c : cases) {
        // Taken from the table's arguments before the preset is added, so that the message ends
        // with what sets the case apart.
        const std::string what = c.arguments[0] + " " + c.arguments.back();
        std::filesystem::remove(Path("out"));
        if (!c.existing.empty())
            WriteText(Path("out"), c.existing);
        std::vector<std::string> arguments = c.arguments;
        if (arguments[0] == "dump")
            arguments.insert(arguments.end(), {"--preset", "original"});
        const ToolRun run = Run(arguments);
        // Checked after every case, since several of them name one of the two ROMs as their
        // output.
        EXPECT_EQ(ReadBytes(Path("game.nes")), rom) << what;
        EXPECT_EQ(ReadBytes(Path("other.nes")), patched) << what;
        if (c.written) {
            EXPECT_EQ(run.status, 0) << what << ": " << run.err;
            // Exit status 0 is not enough: the old content must be gone, which catches a run that
            // reports success without writing.
            EXPECT_NE(ReadText(Path("out")), c.existing) << what;
        } else {
            EXPECT_EQ(run.status, 1) << what;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << what << ": " << run.err;
            if (!c.existing.empty()) {
                EXPECT_EQ(ReadText(Path("out")), c.existing) << what;
            }
        }
    }
    EXPECT_EQ(Run({"dump", "game.nes", "-o", "out", "--preset", "original"}).status, 0);
    // A dump into a file must hold the same bytes as the one taken from standard output before the
    // table ran.
    EXPECT_EQ(ReadText(Path("out")), dump);

    // export-all checks all 50 files before it writes one.
    std::filesystem::create_directory(Path("pack"));
    WriteText(Path("pack/level30.pitmaze"), "notes");
    EXPECT_EQ(Run({"export-all", "game.nes", "pack", "--preset", "original"}).status, 1);
    // Level 30 is the obstacle, yet level 1, which comes before it, must be missing too. Otherwise
    // a refused export would leave half a pack.
    EXPECT_FALSE(std::filesystem::exists(Path("pack/level01.pitmaze")));
    EXPECT_EQ(Run({"export-all", "game.nes", "pack", "--force", "--preset", "original"}).status, 0);
    EXPECT_EQ(std::filesystem::file_size(Path("pack/level30.pitmaze")), size_t(kLevelFileBytes));

    // Over the ROM itself with --force: the patched ROM, written whole.
    const ToolRun forced = Run({"apply-patch", "game.nes", "p.ips", "game.nes", "--force"});
    // This run comes last because it changes game.nes, which the checks above expect to stay as it
    // was made.
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(ReadBytes(Path("game.nes")), patched);
}

TEST_F(ToolPackTest, DashIsStandardOutputForDumpRenderAndExport)
{
    MakeRom("r.nes", VariedLevels());
    const std::vector<std::string> preset = {"--preset", "original"};
    // Takes the arguments by value and adds the preset to its own copy, so each call below shows
    // only what it is about.
    auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), preset.begin(), preset.end());
        return Run(arguments);
    };
    // These three files are the references: each later run must put the same bytes on standard
    // output that the command wrote to its file.
    ASSERT_EQ(run({"export", "r.nes", "4", "four.pitmaze"}).status, 0);
    ASSERT_EQ(run({"render", "r.nes", "four.png", "--level", "4"}).status, 0);
    ASSERT_EQ(run({"dump", "r.nes", "4", "--output", "four.txt"}).status, 0);

    const ToolRun exported = run({"export", "r.nes", "4", "-"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, ReadText(Path("four.pitmaze")));
    const ToolRun rendered = run({"render", "r.nes", "-", "--level", "4"});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    // The PNG is binary, but run.out was also filled by ReadText, so both sides are read in the
    // same way.
    EXPECT_EQ(rendered.out, ReadText(Path("four.png")));
    const ToolRun dumped = run({"dump", "r.nes", "4", "-o", "-"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out, ReadText(Path("four.txt")));
    // The tool runs with this folder as its working directory, so a dash taken for a file name
    // would have left a file here.
    EXPECT_FALSE(std::filesystem::exists(Path("-")));
}

TEST_F(ToolPackTest, EveryNewCommandHasItsHelp)
{
    const std::string general = Run({"--help"}).out;
    for (const char* command : {"load", "export-all", "import-all", "copy", "swap", "move", "check",
                                "diff", "make-patch", "apply-patch"}) {
        const ToolRun help = Run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        // The space after the command's name keeps the usage of a longer name from passing for it.
        EXPECT_EQ(help.out.rfind(std::string("Usage: pitmaze-tool ") + command + " ", 0), 0u)
            << help.out;
        // Both ways of asking for help must print the same text.
        EXPECT_EQ(Run({"help", command}).out, help.out) << command;
        // The two spaces before the name and the one after it match an entry of the command list,
        // not a mention within a sentence.
        EXPECT_NE(general.find(std::string("  ") + command + " "), std::string::npos) << command;
    }
    EXPECT_EQ(Run({"help"}).out, general);
    const ToolRun unknown = Run({"help", "frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    // Nothing may reach standard output for an unknown command, so a script does not take the
    // error for a help text.
    EXPECT_EQ(unknown.out, "");
}

}  // namespace
