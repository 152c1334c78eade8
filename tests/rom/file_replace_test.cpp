// Safe replacement of files (rom/file_replace.h) and the ROM handle: what
// stays of the old file, its links and permission bits, and where a save
// takes the bytes it does not change.

#include "level/level_codec.h"
#include "rom/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rom/rom_image.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

NewContents Whole(const Bytes& bytes)
{
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    return contents;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

size_t FilesIn(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.is_regular_file() || entry.is_symlink();
    return count;
}

TEST(FileReplaceTest, ReplacingKeepsThePermissionBitsAndLinksAndLeavesNoTemporaryFile)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.File("real/level.pitmaze");
    WriteBytes(target, Bytes(1000, 7));
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    std::filesystem::create_symlink("real/level.pitmaze", dir.File("link.pitmaze"));

    const Bytes fresh(408, 9);
    const ReplaceResult result = ReplaceFileContents(dir.File("link.pitmaze"), Whole(fresh), true);
    EXPECT_EQ(result.outcome, ReplaceOutcome::Written);
    EXPECT_FALSE(result.inPlace);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.pitmaze")));
    EXPECT_EQ(ReadBytes(target), fresh) << "the shorter contents replace the longer";
    EXPECT_EQ(ModeOf(target), 0604u);
    EXPECT_EQ(FilesIn(dir.File("real")), 1u);

    // A new file gets the usual mode of a new file; a missing one is not
    // created when it must exist.
    const mode_t mask = umask(022);
    EXPECT_EQ(ReplaceFileContents(dir.File("new"), Whole(fresh), false).outcome,
              ReplaceOutcome::Written);
    umask(mask);
    EXPECT_EQ(ModeOf(dir.File("new")), 0644u);
    const ReplaceResult missing = ReplaceFileContents(dir.File("none"), Whole(fresh), true);
    EXPECT_EQ(missing.outcome, ReplaceOutcome::NotWritten);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir.File("none")));

    // Neither a folder nor a device is replaced.
    EXPECT_EQ(ReplaceFileContents(dir.File("real"), Whole(fresh), false).error, EISDIR);
    std::filesystem::create_symlink("/dev/null", dir.File("null"));
    EXPECT_EQ(ReplaceFileContents(dir.File("null"), Whole(fresh), false).error, kNotRegularFile);
}

TEST(FileReplaceTest, AFileWithSeveralNamesIsWrittenInPlaceSoThatEveryNameSeesIt)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    WriteBytes(dir.File("a"), Bytes(100, 1));
    std::filesystem::create_hard_link(dir.File("a"), dir.File("b"));
    const Bytes patch(10, 2);
    RomHandle base;
    int error = 0;
    ASSERT_TRUE(base.Open(dir.File("a"), error));
    NewContents contents = Whole(patch);
    contents.base = &base;
    contents.offset = 95;  // reaches 5 bytes past the end
    const ReplaceResult result = ReplaceFileContents(dir.File("a"), contents, true);
    EXPECT_EQ(result.outcome, ReplaceOutcome::Written);
    EXPECT_TRUE(result.inPlace);
    Bytes expected(105, 1);
    std::fill(expected.begin() + 95, expected.end(), 2);
    EXPECT_EQ(ReadBytes(dir.File("b")), expected);
}

TEST(FileReplaceTest, ASaveTakesTheUnchangedBytesFromTheFileItLoaded)
{
    // Another program puts a file of its own in the ROM's place after the
    // load: the save writes the loaded file's bytes with the new stream,
    // never a mixture of the two files.
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string path = dir.File("game.nes");
    const Bytes loaded(0x6000, 0x11);
    WriteBytes(path, loaded);
    RomHandle rom;
    int error = 0;
    ASSERT_TRUE(rom.Open(path, error));
    WriteBytes(dir.File("other"), Bytes(0x7000, 0x22));
    std::filesystem::rename(dir.File("other"), path);

    const LevelSet levels = VariedLevels();
    ASSERT_EQ(SaveRomLevels(rom, kOriginalOffsets.levelStart, LevelRangeSize(kOriginalOffsets),
                            levels)
                  .status,
              SaveStatus::Saved);
    const EncodedStream stream = EncodeStream(levels);
    Bytes expected = loaded;
    std::copy(stream.bytes.begin(), stream.bytes.end(),
              expected.begin() + kOriginalOffsets.levelStart);
    EXPECT_EQ(ReadBytes(path), expected);
}

}  // namespace
