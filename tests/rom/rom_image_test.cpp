#include "rom/rom_image.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <wx/file.h>
#include <wx/log.h>

#include "level/level_codec.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

// Readable names of the results in test failures.
static void PrintTo(LoadStatus status, std::ostream* out)
{
    const char* const names[] = {"Loaded",     "CannotOpen", "ReadFailed",
                                 "NegativeOffset", "EmptyRange", "OutOfMemory"};
    *out << names[static_cast<int>(status)];
}

static void PrintTo(SaveStatus status, std::ostream* out)
{
    const char* const names[] = {"Saved",          "TooLarge", "CannotOpen", "WriteFailed",
                                 "NegativeOffset", "Damaged",  "CloseFailed"};
    *out << names[static_cast<int>(status)];
}

static void PrintTo(RomOffsetField field, std::ostream* out)
{
    *out << RomOffsetLabel(field);
}

namespace {

constexpr int32_t kMaxInt = 0x7FFFFFFF;
constexpr int32_t kMinInt = -kMaxInt - 1;

// A ROM image whose every byte differs from its neighbours.
std::vector<uint8_t> PatternBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3 + i / 256);
    return bytes;
}

// The two sets alike to the byte, the kinds stored under the sprites too.
bool SameLevels(const LevelSet& a, const LevelSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t at, size_t count)
{
    std::vector<uint8_t> slice(count, 0);
    for (size_t i = 0; i < count && at + i < bytes.size(); ++i)
        slice[i] = bytes[at + i];
    return slice;
}

// What the levels are when decoded from a buffer of the whole range: the
// file's bytes from `start`, 0 after the end of the file.
LevelSet DecodedRange(const std::vector<uint8_t>& rom, size_t start, int32_t rangeBytes)
{
    const std::vector<uint8_t> range = Slice(rom, start, static_cast<size_t>(rangeBytes));
    LevelSet levels;
    DecodeLevels(levels, range.data(), rangeBytes);
    return levels;
}

class RomImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.IsOk()); }

    wxString MakeRom(const std::vector<uint8_t>& bytes)
    {
        WriteBytes(m_dir.File("game.nes"), bytes);
        return m_dir.WxFile("game.nes");
    }

    std::vector<uint8_t> Rom() { return ReadBytes(m_dir.File("game.nes")); }

    ScratchDir m_dir;
};

TEST_F(RomImageTest, LoadReadsTheThreeRegions)
{
    // The levels' stream in the "Original" range of a fixture ROM.
    std::vector<uint8_t> rom = PatternBytes(0x6000);
    LevelSet levels = VariedLevels();
    std::vector<uint8_t> stream(5506, 0);
    const int32_t bits = EncodeLevels(levels, stream.data(), 5506);
    ASSERT_LE(bits, 5506 * 8);
    std::copy(stream.begin(), stream.end(), rom.begin() + 0x2A88);
    const wxString path = MakeRom(rom);

    RomGraphics graphics;
    LevelSet loaded;
    const LoadResult result = LoadRomImage(path, kOriginalOffsets, graphics, loaded);
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(result.levelStart, 0x2A88);
    EXPECT_EQ(result.levelByteCount, 5506);
    EXPECT_EQ(std::vector<uint8_t>(graphics.palette, graphics.palette + 32), Slice(rom, 0x38E, 32));
    EXPECT_EQ(std::vector<uint8_t>(graphics.pattern, graphics.pattern + 640), Slice(rom, 0x5610, 640));
    EXPECT_TRUE(SameLevels(loaded, levels));
}

TEST_F(RomImageTest, ReadFromAnOpenFile)
{
    const std::vector<uint8_t> rom = PatternBytes(3000);
    RomHandle file;
    int error = 0;
    MakeRom(rom);
    ASSERT_TRUE(file.Open(m_dir.File("game.nes"), error));
    // Overlapping regions are fine: each is read at its own position.
    const RomOffsets offsets = {100, 2100, 90, 110};
    RomGraphics graphics;
    LevelSet loaded;
    ASSERT_EQ(ReadRomImage(file, offsets, graphics, loaded).status, LoadStatus::Loaded);
    EXPECT_EQ(std::vector<uint8_t>(graphics.palette, graphics.palette + 32), Slice(rom, 110, 32));
    EXPECT_EQ(std::vector<uint8_t>(graphics.pattern, graphics.pattern + 640), Slice(rom, 90, 640));
    EXPECT_TRUE(SameLevels(loaded, DecodedRange(rom, 100, 2000)));
}

TEST_F(RomImageTest, ShortFileLeavesZeros)
{
    const std::vector<uint8_t> rom = PatternBytes(100);
    const wxString path = MakeRom(rom);
    RomGraphics graphics;
    LevelSet loaded;
    const LoadResult result = LoadRomImage(path, {50, 6000, 5000, 90}, graphics, loaded);
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(result.levelByteCount, 5950);
    EXPECT_EQ(std::vector<uint8_t>(graphics.palette, graphics.palette + 32), Slice(rom, 90, 32));
    EXPECT_EQ(graphics.palette[9], rom[99]);
    EXPECT_EQ(graphics.palette[10], 0);
    EXPECT_EQ(std::vector<uint8_t>(graphics.pattern, graphics.pattern + 640), std::vector<uint8_t>(640, 0));
    // Only the 50 bytes the file holds were read; the levels are those of
    // the whole range with zeros after them.
    EXPECT_TRUE(SameLevels(loaded, DecodedRange(rom, 50, 5950)));
    EXPECT_FALSE(SameLevels(loaded, EmptyLevels()));
}

TEST_F(RomImageTest, EmptyFileLoadsAsZeros)
{
    const wxString path = MakeRom({});
    RomGraphics graphics;
    std::memset(&graphics, 0xAB, sizeof graphics);
    LevelSet loaded = VariedLevels();
    ASSERT_EQ(LoadRomImage(path, kExpandedOffsets, graphics, loaded).status, LoadStatus::Loaded);
    const RomGraphics zeros = {};
    EXPECT_EQ(std::memcmp(&graphics, &zeros, sizeof graphics), 0);
    EXPECT_TRUE(SameLevels(loaded, EmptyLevels()));
}

TEST_F(RomImageTest, WrappedLevelStopIsAOneByteRange)
{
    RomOffsets offsets = {kMaxInt, 0, 0, 0};
    CorrectLevelStop(offsets);
    ASSERT_EQ(offsets.levelStop, kMinInt);
    const wxString path = MakeRom(PatternBytes(1000));
    RomGraphics graphics;
    LevelSet loaded;
    const LoadResult result = LoadRomImage(path, offsets, graphics, loaded);
    EXPECT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(result.levelStart, kMaxInt);
    EXPECT_EQ(result.levelByteCount, 1);
    EXPECT_TRUE(SameLevels(loaded, EmptyLevels()));  // the range lies past the end
}

TEST_F(RomImageTest, RefusalsReadNothingAndChangeNothing)
{
    const struct {
        RomOffsets offsets;
        LoadStatus status;
        RomOffsetField field;
    } cases[] = {
        {{-1, 100, 0, 0}, LoadStatus::NegativeOffset, RomOffsetField::LevelStart},
        {{kMinInt, 100, 0, 0}, LoadStatus::NegativeOffset, RomOffsetField::LevelStart},
        {{0, kMinInt, 0, 0}, LoadStatus::EmptyRange, RomOffsetField::LevelStart},
        {{0, 100, -16, 0}, LoadStatus::NegativeOffset, RomOffsetField::Graphics},
        {{0, 100, 0, -1}, LoadStatus::NegativeOffset, RomOffsetField::Palette},
        {{0, 100, -1, -1}, LoadStatus::NegativeOffset, RomOffsetField::Graphics},
        {{100, 100, 0, 0}, LoadStatus::EmptyRange, RomOffsetField::LevelStart},
        {{100, 50, 0, 0}, LoadStatus::EmptyRange, RomOffsetField::LevelStart},
    };
    const wxString path = MakeRom(PatternBytes(1000));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offsets.levelStart << " " << c.offsets.levelStop << " "
                                        << c.offsets.graphicsOffset << " " << c.offsets.paletteOffset);
        RomGraphics graphics;
        std::memset(&graphics, 0xAB, sizeof graphics);
        const RomGraphics before = graphics;
        LevelSet loaded = VariedLevels();
        const LoadResult result = LoadRomImage(path, c.offsets, graphics, loaded);
        EXPECT_EQ(result.status, c.status);
        if (c.status == LoadStatus::NegativeOffset) {
            EXPECT_EQ(result.field, c.field);
        }
        EXPECT_EQ(std::memcmp(&graphics, &before, sizeof graphics), 0);
        EXPECT_TRUE(SameLevels(loaded, VariedLevels()));
    }

    wxLogNull quiet;
    RomGraphics graphics;
    LevelSet loaded;
    EXPECT_EQ(LoadRomImage(m_dir.WxFile("missing.nes"), kOriginalOffsets, graphics, loaded).status,
              LoadStatus::CannotOpen);
}

// Loads the levels with a range of almost 2 GiB from the ROM at `path`
// and, when `save`, saves them back, in an address space that cannot grow
// by that much. The exit status tells which step failed.
int LoadAndSaveHugeRange(const wxString& path, const LevelSet& expected, bool save)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (rlim_t{512} << 20);
    const rlimit cap = {limit, limit};
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        return 2;
    RomGraphics graphics;
    LevelSet loaded;
    const LoadResult load = LoadRomImage(path, {16, kMaxInt - 15, 0, 0}, graphics, loaded);
    if (load.status != LoadStatus::Loaded || load.levelByteCount != kMaxInt - 31)
        return 3;
    if (!SameLevels(loaded, expected))
        return 4;
    if (!save)
        return 0;
    const SaveResult saved = SaveRomLevels(path, 16, load.levelByteCount, loaded);
    return saved.status == SaveStatus::Saved ? 0 : 5;
}

TEST(RomImageDeathTest, HugeRangeOnASmallFileNeedsNoMemoryForTheRange)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "an address space limit cannot be combined with AddressSanitizer";
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::vector<uint8_t> rom = PatternBytes(1024);
    WriteBytes(dir.File("game.nes"), rom);
    LevelSet expected;
    DecodeLevels(expected, rom.data() + 16, 1024 - 16);

    EXPECT_EXIT(std::_Exit(LoadAndSaveHugeRange(dir.WxFile("game.nes"), expected, true)),
                ::testing::ExitedWithCode(0), "");
}

TEST(RomImageDeathTest, HugeRangeOnAHugeFileTakesOnlyWhatTheDecoderReads)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "an address space limit cannot be combined with AddressSanitizer";
    // A sparse file of 3 GB: a stream at its start, zeros after. The range
    // 16..7FFFFFFF lies wholly inside it.
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    std::vector<uint8_t> rom = PatternBytes(4096);
    WriteBytes(dir.File("game.nes"), rom);
    std::filesystem::resize_file(dir.File("game.nes"), uintmax_t{3} << 30);
    rom.resize(size_t{1} << 20, 0);
    LevelSet expected;
    DecodeLevels(expected, rom.data() + 16, static_cast<int32_t>(rom.size() - 16));

    EXPECT_EXIT(std::_Exit(LoadAndSaveHugeRange(dir.WxFile("game.nes"), expected, false)),
                ::testing::ExitedWithCode(0), "");
}

class RomSaveTest : public RomImageTest {
protected:
    static constexpr int32_t kStart = 100;
    static constexpr int32_t kRange = 6000;  // holds the stream of VariedLevels

    void SetUp() override
    {
        RomImageTest::SetUp();
        m_before = std::vector<uint8_t>(8192, 0xFF);
        m_path = MakeRom(m_before);
    }

    // Levels whose stream is 3250 + 9 * cells + 10 * guards bits long: one
    // cell set on an otherwise empty row adds a Sparse entry, one guard on
    // an empty row adds its coordinates.
    static LevelSet LevelsOfBits(int cells, int guards)
    {
        LevelSet levels = EmptyLevels();
        for (int i = 0; i < cells; ++i)
            levels.levels[i].Cell(5, 3) = 4;
        for (int i = 0; i < guards; ++i) {
            LevelRecord& level = levels.levels[10 + i];
            level.guardX[1] = 7;
            level.guardY[1] = 7;
            level.guardCount = 2;
        }
        return levels;
    }

    // Every byte outside [at, at + count) is as it was before the save.
    void ExpectUnchangedOutside(size_t at, size_t count)
    {
        const std::vector<uint8_t> after = Rom();
        ASSERT_EQ(after.size(), m_before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            if (i < at || i >= at + count) {
                ASSERT_EQ(after[i], m_before[i]) << "byte " << i;
            }
        }
    }

    std::vector<uint8_t> m_before;
    wxString m_path;
};

TEST_F(RomSaveTest, WritesTheStreamInPlace)
{
    LevelSet levels = VariedLevels();
    LevelSet copy = levels;
    const int32_t bits = CountStreamBits(copy);
    const int32_t used = (bits + 7) / 8;
    std::vector<uint8_t> stream(static_cast<size_t>(used) + 50, 0);
    EncodeLevels(copy, stream.data(), used + 50);

    const SaveResult result = SaveRomLevels(m_path, kStart, used + 50, levels);
    ASSERT_EQ(result.status, SaveStatus::Saved);
    EXPECT_EQ(result.bits, bits);
    EXPECT_EQ(result.maximum, int64_t{8} * (used + 50));

    ExpectUnchangedOutside(kStart, static_cast<size_t>(used));
    const std::vector<uint8_t> after = Rom();
    EXPECT_EQ(Slice(after, kStart, static_cast<size_t>(used)), Slice(stream, 0, static_cast<size_t>(used)));
    // The saved stream decodes to the levels as the encoder left its copy;
    // the levels given to the save are not changed.
    EXPECT_TRUE(SameLevels(DecodedRange(after, kStart, used + 50), copy));
    EXPECT_TRUE(SameLevels(levels, VariedLevels()));
}

TEST_F(RomSaveTest, WholeBytesAndOneBitMore)
{
    const struct {
        int cells, guards;
        int32_t bits, bytes;
    } cases[] = {
        {0, 3, 3280, 410},  // 8 * 410
        {1, 3, 3289, 412},  // 8 * 411 + 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        WriteBytes(m_dir.File("game.nes"), m_before);
        LevelSet levels = LevelsOfBits(c.cells, c.guards);
        LevelSet copy = levels;
        ASSERT_EQ(CountStreamBits(copy), c.bits);

        const SaveResult result = SaveRomLevels(m_path, kStart, 500, levels);
        ASSERT_EQ(result.status, SaveStatus::Saved);
        EXPECT_EQ(result.bits, c.bits);
        EXPECT_EQ(result.maximum, 4000);
        ExpectUnchangedOutside(kStart, static_cast<size_t>(c.bytes));
        // The spare low bits of the last byte are 0, not the old 1 bits.
        const uint8_t last = Rom()[static_cast<size_t>(kStart + c.bytes - 1)];
        const int spare = c.bytes * 8 - c.bits;
        EXPECT_EQ(last & ((1 << spare) - 1), 0);
    }
}

TEST_F(RomSaveTest, CapacityBoundary)
{
    LevelSet levels = LevelsOfBits(0, 3);
    SaveResult result = SaveRomLevels(m_path, kStart, 409, levels);
    EXPECT_EQ(result.status, SaveStatus::TooLarge);
    EXPECT_EQ(result.bits, 3280);
    EXPECT_EQ(result.maximum, 3272);
    EXPECT_EQ(Rom(), m_before);

    result = SaveRomLevels(m_path, kStart, 410, levels);
    EXPECT_EQ(result.status, SaveStatus::Saved);
    EXPECT_EQ(result.maximum, 3280);
    EXPECT_NE(Rom(), m_before);
    ExpectUnchangedOutside(kStart, 410);

    // A range of no bytes holds nothing.
    EXPECT_EQ(SaveRomLevels(m_path, kStart, 0, levels).status, SaveStatus::TooLarge);
}

TEST_F(RomSaveTest, TwoSavesWriteTheSameBytes)
{
    LevelSet levels = VariedLevels();
    ASSERT_EQ(SaveRomLevels(m_path, kStart, kRange, levels).status, SaveStatus::Saved);
    const std::vector<uint8_t> first = Rom();
    ASSERT_EQ(SaveRomLevels(m_path, kStart, kRange, levels).status, SaveStatus::Saved);
    EXPECT_EQ(Rom(), first);
}

TEST_F(RomSaveTest, TheCountIsWhatTheSaveWrites)
{
    // Row 0 of level 0: guard slot 0 at column 4 copies the cell of slot 1
    // at column 3, visited after it. The count and the save once depended
    // on the kinds stored under the guards (3293 bits, 3299 after an
    // encode in place); now neither does, and the save writes the count.
    LevelSet levels = LevelsWithAGuardLeftOfAnEarlierSlot();
    const LevelSet before = levels;

    ASSERT_EQ(CountStreamBits(levels), 3299);
    ASSERT_EQ(CountStreamBits(levels), 3299);
    EXPECT_TRUE(SameLevels(levels, before)) << "counting changes nothing";
    LevelSet inPlace = levels;
    EncodeLevels(inPlace, nullptr, 0);
    EXPECT_EQ(CountStreamBits(inPlace), 3299) << "an encode in place changes no count";

    // 3299 bits take 413 bytes, which is all the range holds.
    const SaveResult result = SaveRomLevels(m_path, kStart, 413, levels);
    ASSERT_EQ(result.status, SaveStatus::Saved);
    EXPECT_EQ(result.bits, 3299);
    EXPECT_TRUE(SameLevels(levels, before)) << "saving changes nothing";
    ExpectUnchangedOutside(kStart, 413);
    const std::vector<uint8_t> first = Rom();
    ASSERT_EQ(SaveRomLevels(m_path, kStart, 413, levels).status, SaveStatus::Saved);
    EXPECT_EQ(Rom(), first);
}

TEST_F(RomSaveTest, NegativeStartTouchesNeitherFileNorLevels)
{
    LevelSet levels = VariedLevels();
    const SaveResult result = SaveRomLevels(m_path, -1, kRange, levels);
    EXPECT_EQ(result.status, SaveStatus::NegativeOffset);
    EXPECT_EQ(Rom(), m_before);
    EXPECT_TRUE(SameLevels(levels, VariedLevels()));
}

TEST_F(RomSaveTest, FileThatCannotBeOpenedForWriting)
{
    wxLogNull quiet;
    LevelSet levels = VariedLevels();
    EXPECT_EQ(SaveRomLevels(m_dir.WxFile("missing.nes"), kStart, kRange, levels).status,
              SaveStatus::CannotOpen);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("missing.nes")));

    std::filesystem::remove(m_dir.File("game.nes"));
    std::filesystem::create_directory(m_dir.File("game.nes"));
    EXPECT_EQ(SaveRomLevels(m_path, kStart, kRange, levels).status, SaveStatus::CannotOpen);
}

TEST_F(RomSaveTest, ADeviceIsNoRom)
{
    // /dev/full opens for reading and writing, reads zeros and fails every
    // write: refused before it is opened, for a load as for a save.
    std::filesystem::create_symlink("/dev/full", m_dir.File("full.nes"));
    const wxString path = m_dir.WxFile("full.nes");
    LevelSet levels = VariedLevels();
    const SaveResult save = SaveRomLevels(path, kStart, kRange, levels);
    EXPECT_EQ(save.status, SaveStatus::CannotOpen);
    EXPECT_EQ(save.error, kNotRegularFile);

    RomGraphics graphics;
    LevelSet loaded;
    const LoadResult load = LoadRomImage(path, kOriginalOffsets, graphics, loaded);
    EXPECT_EQ(load.status, LoadStatus::CannotOpen);
    EXPECT_EQ(load.error, kNotRegularFile);
}

}  // namespace
