// The file layer on Windows: names outside the ANSI code page, the
// read-only attribute, the lock a save holds, and the replacement of a
// file that is open for reading. The POSIX counterparts (modes, owners,
// FIFOs, devices) are in file_replace_test.cpp, level_file_test.cpp and
// rom_image_test.cpp.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "rom/file_lock.h"
#include "rom/file_replace.h"
#include "rom/rom_file.h"
#include "rom/rom_image.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/visible_level.h"

namespace {

std::wstring Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], size);
    return wide;
}

// Writes `bytes` to the UTF-8 `path` through the file layer, a new file.
void Create(const std::string& path, const std::vector<uint8_t>& bytes)
{
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    const ReplaceResult written = WriteFileOfKind(FileKind::NewRom, path, contents);
    ASSERT_EQ(written.outcome, ReplaceOutcome::Written) << FileErrorText(written.error);
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    RomHandle file;
    int error = 0;
    if (!file.Open(path, error))
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Length()));
    size_t got = 0;
    if (!file.ReadAt(0, bytes.data(), bytes.size(), got, error))
        return {};
    bytes.resize(got);
    return bytes;
}

class FileLayerWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.IsOk()); }
    // The UTF-8 path of `name` (UTF-8) in the scratch folder.
    std::string Path(const std::string& name) const
    {
        return m_dir.File("") + name;
    }

    ScratchDir m_dir;
};

// Greek, Cyrillic, CJK and a character beyond the basic plane: none of
// them is in the ANSI code page of a western system.
constexpr char kForeignName[] = "\xce\xbb\xce\xb1\xce\xb2-\xd0\xb6-\xe8\xbf\xb7\xe5\xae\xae-"
                                "\xf0\x9f\x8e\xae.nes";

TEST_F(FileLayerWindowsTest, ANameOutsideTheCodePageOpensAndSaves)
{
    const std::string path = Path(kForeignName);
    const std::vector<uint8_t> demo = DemoRomImage();
    Create(path, demo);
    // The file has exactly that UTF-16 name.
    EXPECT_NE(GetFileAttributesW(Wide(path).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadAll(path), demo);

    // Through the toolkit's text of the name, as the editor's file
    // selector gives it.
    const wxString text = PathText(path);
    EXPECT_EQ(PathBytes(text), path);
    RomGraphics graphics;
    LevelSet levels;
    const LoadResult loaded = LoadRomImage(text, kDemoRomOffsets, graphics, levels);
    ASSERT_EQ(loaded.status, LoadStatus::Loaded);
    LevelSet changed = levels;
    changed.levels[0] = VariedLevels().levels[3];
    const SaveResult saved = SaveRomLevels(text, kDemoRomOffsets.levelStart,
                                           LevelRangeSize(kDemoRomOffsets), changed);
    ASSERT_EQ(saved.status, SaveStatus::Saved) << FileErrorText(saved.error);
    LevelSet again;
    ASSERT_EQ(LoadRomImage(path, kDemoRomOffsets, graphics, again).status, LoadStatus::Loaded);
    EXPECT_EQ(VisibleLevelDifference(again, changed, 0), "");

    FileIdentity identity;
    int error = 0;
    ASSERT_TRUE(IdentifyFile(path, identity, error));
    EXPECT_EQ(identity, saved.written);
}

TEST_F(FileLayerWindowsTest, TheReadOnlyAttributeRefusesEveryWrite)
{
    const std::string path = Path("marked.nes");
    const std::vector<uint8_t> demo = DemoRomImage();
    Create(path, demo);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));

    const std::vector<uint8_t> other(demo.size(), 0x5A);
    NewContents contents;
    contents.data = other.data();
    contents.size = other.size();
    const ReplaceResult result = WriteFileOfKind(FileKind::RomSave, path, contents);
    EXPECT_EQ(result.outcome, ReplaceOutcome::NotWritten);
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.error, EACCES);

    const SaveResult saved = SaveRomLevels(path, kDemoRomOffsets.levelStart,
                                           LevelRangeSize(kDemoRomOffsets), VariedLevels());
    EXPECT_EQ(saved.status, SaveStatus::CannotOpen);
    (void)SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadAll(path), demo);
}

TEST_F(FileLayerWindowsTest, TheSaveLockHoldsBackSavesButNotReaders)
{
    const std::string path = Path("locked.nes");
    const std::vector<uint8_t> demo = DemoRomImage();
    Create(path, demo);
    RomHandle holder;
    int error = 0;
    ASSERT_TRUE(holder.OpenForSave(path, error)) << FileErrorText(error);
    EXPECT_TRUE(holder.Locked());

    // Readers see every byte: the lock covers none of them.
    EXPECT_EQ(ReadAll(path), demo);

    // A second save waits, then gives up.
    RomHandle second;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.OpenForSave(path, error));
    EXPECT_EQ(error, kFileBusy);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kLockPatienceMilliseconds));
    EXPECT_EQ(SaveRomLevels(path, kDemoRomOffsets.levelStart, LevelRangeSize(kDemoRomOffsets),
                            VariedLevels())
                  .status,
              SaveStatus::CannotOpen);

    // Once the holder closes, a save goes ahead.
    holder.Close();
    ASSERT_TRUE(second.OpenForSave(path, error)) << FileErrorText(error);
}

TEST_F(FileLayerWindowsTest, AFileOpenForReadingIsReplacedWhole)
{
    const std::string path = Path("game.nes");
    const std::vector<uint8_t> demo = DemoRomImage();
    Create(path, demo);
    // A temporary file that a killed save left behind.
    const std::string leftover = Path("game.nes.pitmaze-tmp-abc123");
    Create(leftover, {1, 2, 3});

    RomHandle rom;
    int error = 0;
    ASSERT_TRUE(rom.OpenForSave(path, error)) << FileErrorText(error);
    const std::vector<uint8_t> patch = {0xDE, 0xAD, 0xBE, 0xEF};
    NewContents contents;
    contents.base = &rom;
    contents.offset = 100;
    contents.data = patch.data();
    contents.size = patch.size();
    const ReplaceResult result = WriteFileOfKind(FileKind::RomSave, path, contents);
    ASSERT_EQ(result.outcome, ReplaceOutcome::Written) << FileErrorText(result.error);
    rom.Close();

    std::vector<uint8_t> expected = demo;
    std::copy(patch.begin(), patch.end(), expected.begin() + 100);
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(GetFileAttributesW(Wide(leftover).c_str()), INVALID_FILE_ATTRIBUTES);
    FileIdentity identity;
    ASSERT_TRUE(IdentifyFile(path, identity, error));
    EXPECT_EQ(identity, result.written);
}

TEST_F(FileLayerWindowsTest, FoldersAndMissingFiles)
{
    const std::string folder = Path("folder.nes");
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
    RomHandle rom;
    int error = 0;
    EXPECT_FALSE(rom.Open(folder, error));
    EXPECT_EQ(error, EISDIR);
    const uint8_t byte = 1;
    NewContents contents;
    contents.data = &byte;
    contents.size = 1;
    EXPECT_EQ(WriteFileOfKind(FileKind::SaveAsTarget, folder, contents).error, EISDIR);

    EXPECT_FALSE(rom.Open(Path("missing.nes"), error));
    EXPECT_EQ(error, ENOENT);
    const ReplaceResult missing = WriteFileOfKind(FileKind::RomSave, Path("missing.nes"), contents);
    EXPECT_EQ(missing.outcome, ReplaceOutcome::NotWritten);
    EXPECT_EQ(missing.error, ENOENT);
}

}  // namespace
