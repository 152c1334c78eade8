// Safe replacement of files (rom/file_replace.h) and the ROM handle: what
// stays of the old file, its links and permission bits, and where a save
// takes the bytes it does not change.

#include "level/level_codec.h"
#include "rom/file_replace.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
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
    const ReplaceResult result = WriteFileOfKind(FileKind::RomSave, dir.File("link.pitmaze"), Whole(fresh));
    EXPECT_EQ(result.outcome, ReplaceOutcome::Written);
    EXPECT_FALSE(result.inPlace);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.pitmaze")));
    EXPECT_EQ(ReadBytes(target), fresh) << "the shorter contents replace the longer";
    EXPECT_EQ(ModeOf(target), 0604u);
    EXPECT_EQ(FilesIn(dir.File("real")), 1u);

    // A new file gets the usual mode of a new file; a missing one is not
    // created when it must exist.
    const mode_t mask = umask(022);
    EXPECT_EQ(WriteFileOfKind(FileKind::ExportedLevel, dir.File("new"), Whole(fresh)).outcome,
              ReplaceOutcome::Written);
    umask(mask);
    EXPECT_EQ(ModeOf(dir.File("new")), 0644u);
    const ReplaceResult missing = WriteFileOfKind(FileKind::RomSave, dir.File("none"), Whole(fresh));
    EXPECT_EQ(missing.outcome, ReplaceOutcome::NotWritten);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir.File("none")));

    // Neither a folder nor a device is replaced.
    EXPECT_EQ(WriteFileOfKind(FileKind::SaveAsTarget, dir.File("real"), Whole(fresh)).error, EISDIR);
    std::filesystem::create_symlink("/dev/null", dir.File("null"));
    EXPECT_EQ(WriteFileOfKind(FileKind::SaveAsTarget, dir.File("null"), Whole(fresh)).error, kNotRegularFile);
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
    const ReplaceResult result = WriteFileOfKind(FileKind::RomSave, dir.File("a"), contents);
    EXPECT_EQ(result.outcome, ReplaceOutcome::Written);
    EXPECT_TRUE(result.inPlace);
    Bytes expected(105, 1);
    std::fill(expected.begin() + 95, expected.end(), 2);
    EXPECT_EQ(ReadBytes(dir.File("b")), expected);
}

TEST(FileReplaceTest, ASaveRefusesAFileReplacedOrChangedSinceItWasRead)
{
    // Another program puts a file of its own in the ROM's place, or writes
    // the ROM, after the load: the save keeps that program's work and says
    // so, whether it would replace the file or write it in place.
    struct Case {
        const char* name;
        bool hardLink;  // a second name: written in place
        bool replace;   // another file renamed into place, else appended to
    };
    const Case cases[] = {
        {"replaced", false, true}, {"changed", false, false},
        {"replaced, in place", true, true}, {"changed, in place", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(dir.IsOk());
        const std::string path = dir.File("game.nes");
        WriteBytes(path, Bytes(0x6000, 0x11));
        if (c.hardLink)
            std::filesystem::create_hard_link(path, dir.File("second.nes"));
        RomHandle rom;
        int error = 0;
        ASSERT_TRUE(rom.OpenForSave(path, error));
        Bytes theirs(0x7000, 0x22);
        if (c.replace) {
            WriteBytes(dir.File("other"), theirs);
            std::filesystem::rename(dir.File("other"), path);
        } else {
            theirs = Bytes(0x6001, 0x11);
            WriteBytes(path, theirs);
        }

        const SaveResult saved = SaveRomLevels(rom, kOriginalOffsets.levelStart,
                                               LevelRangeSize(kOriginalOffsets), VariedLevels());
        EXPECT_EQ(saved.status, SaveStatus::WriteFailed);
        EXPECT_EQ(saved.error, kFileReplaced);
        EXPECT_EQ(ReadBytes(path), theirs);
        EXPECT_EQ(FilesIn(dir.File("")), c.hardLink ? 2u : 1u) << "no temporary file stays";
    }
}

// The ROM's identity as the save left it: what a later save compares with.
TEST(FileReplaceTest, ASaveReportsTheIdentityOfTheFileItLeft)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string path = dir.File("game.nes");
    WriteBytes(path, Bytes(0x6000, 0x11));
    const SaveResult saved = SaveRomLevels(path, kOriginalOffsets.levelStart,
                                           LevelRangeSize(kOriginalOffsets), VariedLevels());
    ASSERT_EQ(saved.status, SaveStatus::Saved);
    FileIdentity now;
    int error = 0;
    ASSERT_TRUE(IdentifyFile(path, now, error));
    EXPECT_EQ(saved.written, now);
}

TEST(FileReplaceTest, AFileWithoutAnyWriteBitIsRefusedEvenForRoot)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string path = dir.File("game.nes");
    const Bytes old(0x6000, 0x11);
    WriteBytes(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const SaveResult saved = SaveRomLevels(path, kOriginalOffsets.levelStart,
                                           LevelRangeSize(kOriginalOffsets), VariedLevels());
    EXPECT_EQ(saved.status, SaveStatus::CannotOpen);
    EXPECT_EQ(saved.error, EACCES);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(ModeOf(path), 0444u);
}

TEST(FileReplaceTest, LongNamesSaveAndLeftoversOfKilledSavesAreRemoved)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    for (const size_t length : {size_t{8}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'r') + ".nes";
        const std::string path = dir.File(name);
        WriteBytes(path, Bytes(0x6000, 0x11));
        // What a killed save left: this user's temporary file of the ROM,
        // whose name says what it is. Another ROM's, or a name that merely
        // looks alike, stays.
        const std::string prefix = name.substr(0, std::min<size_t>(name.size(), 236));
        const std::string leftover = dir.File(prefix + ".pitmaze-tmp-a1B2c3");
        const std::string unlike = dir.File(prefix + ".pitmaze-tmp-abc");
        WriteBytes(leftover, Bytes(10, 1));
        WriteBytes(unlike, Bytes(10, 1));
        WriteBytes(dir.File("other.nes.pitmaze-tmp-a1B2c3"), Bytes(10, 1));

        const SaveResult saved = SaveRomLevels(path, kOriginalOffsets.levelStart,
                                               LevelRangeSize(kOriginalOffsets), VariedLevels());
        EXPECT_EQ(saved.status, SaveStatus::Saved) << FileErrorText(saved.error);
        EXPECT_NE(ReadBytes(path), Bytes(0x6000, 0x11));
        EXPECT_FALSE(std::filesystem::exists(leftover));
        EXPECT_TRUE(std::filesystem::exists(unlike));
        EXPECT_TRUE(std::filesystem::exists(dir.File("other.nes.pitmaze-tmp-a1B2c3")));
        std::filesystem::remove(unlike);
        std::filesystem::remove(path);
    }
}

// An extended attribute and an access control list, and whether the
// replacement kept them. The list is written in the system's own form:
// a version, then entries of tag, permission and id.
TEST(FileReplaceTest, ExtendedAttributesAndTheAccessListStay)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string path = dir.File("game.nes");
    WriteBytes(path, Bytes(0x6000, 0x11));
    ASSERT_EQ(chmod(path.c_str(), 0660), 0);
    const std::string note = "kept";
    if (setxattr(path.c_str(), "user.pitmaze.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << dir.File("") << " keeps no user attributes";
    struct Entry {
        uint16_t tag;
        uint16_t permission;
        uint32_t id;
    };
    const uint32_t version = 2;
    const Entry entries[] = {{0x01, 6, 0xFFFFFFFF}, {0x02, 6, 4250},      {0x04, 6, 0xFFFFFFFF},
                             {0x10, 6, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
    std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    if (setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << dir.File("") << " keeps no access lists";
    const auto attribute = [&](const char* name) {
        std::string value(256, '\0');
        const ssize_t size = getxattr(path.c_str(), name, &value[0], value.size());
        value.resize(size < 0 ? 0 : static_cast<size_t>(size));
        return value;
    };
    const std::string aclBefore = attribute("system.posix_acl_access");

    const SaveResult saved = SaveRomLevels(path, kOriginalOffsets.levelStart,
                                           LevelRangeSize(kOriginalOffsets), VariedLevels());
    ASSERT_EQ(saved.status, SaveStatus::Saved) << FileErrorText(saved.error);
    EXPECT_NE(ReadBytes(path), Bytes(0x6000, 0x11));
    EXPECT_EQ(attribute("user.pitmaze.note"), note);
    EXPECT_EQ(attribute("system.posix_acl_access"), aclBefore);
    EXPECT_EQ(ModeOf(path), 0660u);
}

}  // namespace
