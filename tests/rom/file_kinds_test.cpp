// The writing layer's rules (rom/file_replace.h), once for every kind of
// file the programs write, over real symbolic and hard links: which kinds
// write where a link leads and which replace the link, which refuse a
// shorter file when asked, which wait for another save's lock, and that
// each keeps the identity check and the in-place fallback.

#include "rom/file_replace.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rom/file_lock.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every kind, with what its rules say.
struct KindCase {
    FileKind kind;
    bool writesWhereLinksLead;  // symbolic links followed, hard links written through
    bool mustExist;
    bool locked;
};

const KindCase kKinds[] = {
    {FileKind::RomSave, true, true, true},         {FileKind::SaveAsTarget, true, false, true},
    {FileKind::Backup, false, false, false},       {FileKind::EmulatorCopy, false, false, false},
    {FileKind::NewRom, false, false, false},       {FileKind::ExportedLevel, false, false, false},
    {FileKind::Picture, false, false, false},      {FileKind::Patch, false, false, false},
    {FileKind::TextOutput, false, false, false},   {FileKind::Settings, true, false, false},
    {FileKind::OffsetsConfig, true, false, false},
};

NewContents Whole(const Bytes& bytes)
{
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    return contents;
}

nlink_t LinksOf(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_nlink : 0;
}

size_t TemporaryFilesIn(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().find(".pitmaze-tmp-") != std::string::npos;
    return count;
}

const Bytes kOld(100, 0x11);
const Bytes kNew(120, 0x22);

// Runs `test` once for each kind, in a fresh folder whose "file" holds kOld.
void ForEachKind(
    const std::function<void(const KindCase&, const ScratchDir&, const std::string&)>& test)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(FileKindName(c.kind));
        ScratchDir dir;
        ASSERT_TRUE(dir.IsOk());
        WriteBytes(dir.File("file"), kOld);
        test(c, dir, dir.File("file"));
    }
}

TEST(FileKindsTest, ASymbolicLinkIsFollowedForTheUsersFilesAndReplacedForAllOthers)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(FileKindName(c.kind));
        ScratchDir dir;
        ASSERT_TRUE(dir.IsOk());
        std::filesystem::create_directory(dir.File("real"));
        WriteBytes(dir.File("real/file"), kOld);
        std::filesystem::create_symlink("real/file", dir.File("name"));

        const ReplaceResult result = WriteFileOfKind(c.kind, dir.File("name"), Whole(kNew));
        ASSERT_EQ(result.outcome, ReplaceOutcome::Written) << FileErrorText(result.error);
        EXPECT_EQ(ReadBytes(dir.File("name")), kNew);
        EXPECT_EQ(std::filesystem::is_symlink(dir.File("name")), c.writesWhereLinksLead);
        EXPECT_EQ(ReadBytes(dir.File("real/file")), c.writesWhereLinksLead ? kNew : kOld);
        EXPECT_EQ(TemporaryFilesIn(dir.File("")) + TemporaryFilesIn(dir.File("real")), 0u);

        // A dangling link leads to no file of the user's: a file of its own
        // takes its place, for the kinds that may create one.
        std::filesystem::remove(dir.File("name"));
        std::filesystem::create_symlink("real/none", dir.File("name"));
        const ReplaceResult dangling = WriteFileOfKind(c.kind, dir.File("name"), Whole(kNew));
        if (c.mustExist) {
            EXPECT_EQ(dangling.error, ENOENT);
            EXPECT_TRUE(std::filesystem::is_symlink(dir.File("name")));
        } else {
            EXPECT_EQ(dangling.outcome, ReplaceOutcome::Written);
            EXPECT_FALSE(std::filesystem::is_symlink(dir.File("name")));
            EXPECT_FALSE(std::filesystem::exists(dir.File("real/none")));
        }

        // A link to a device is refused, as the device itself would be.
        std::filesystem::remove(dir.File("name"));
        std::filesystem::create_symlink("/dev/null", dir.File("name"));
        EXPECT_EQ(WriteFileOfKind(c.kind, dir.File("name"), Whole(kNew)).error, kNotRegularFile);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File("name")));
    }
}

TEST(FileKindsTest, AHardLinkIsWrittenThroughForTheUsersFilesAndPartedForAllOthers)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(FileKindName(c.kind));
        ScratchDir dir;
        ASSERT_TRUE(dir.IsOk());
        WriteBytes(dir.File("other"), kOld);
        std::filesystem::create_hard_link(dir.File("other"), dir.File("name"));

        const ReplaceResult result = WriteFileOfKind(c.kind, dir.File("name"), Whole(kNew));
        ASSERT_EQ(result.outcome, ReplaceOutcome::Written) << FileErrorText(result.error);
        EXPECT_EQ(result.inPlace, c.writesWhereLinksLead);
        EXPECT_EQ(ReadBytes(dir.File("name")), kNew);
        EXPECT_EQ(ReadBytes(dir.File("other")), c.writesWhereLinksLead ? kNew : kOld);
        EXPECT_EQ(LinksOf(dir.File("name")), c.writesWhereLinksLead ? 2u : 1u);
    }
}

TEST(FileKindsTest, AShorterFileIsRefusedOnlyWhenTheCallerAsks)
{
    ForEachKind([](const KindCase& c, const ScratchDir& dir, const std::string& path) {
        const Bytes shorter(50, 0x33);

        WriteRequest request;
        request.kind = c.kind;
        request.path = path;
        request.contents = Whole(shorter);
        request.refuseShorter = true;
        ReplaceResult result = WriteFileOfKind(request);
        EXPECT_EQ(result.outcome, ReplaceOutcome::NotWritten);
        EXPECT_EQ(result.error, kWouldShorten);
        EXPECT_EQ(result.oldLength, 100);
        EXPECT_EQ(ReadBytes(path), kOld);

        // Longer than the file, but missing a region that was read.
        request.contents = Whole(kNew);
        request.mustHold = 200;
        EXPECT_EQ(WriteFileOfKind(request).error, kWouldShorten);
        EXPECT_EQ(ReadBytes(path), kOld);

        request.mustHold = 120;  // the new contents hold every region
        EXPECT_EQ(WriteFileOfKind(request).outcome, ReplaceOutcome::Written);
        EXPECT_EQ(ReadBytes(path), kNew);

        // Without the check (the user said yes), the shorter file is written.
        result = WriteFileOfKind(c.kind, path, Whole(shorter));
        EXPECT_EQ(result.outcome, ReplaceOutcome::Written);
        EXPECT_EQ(ReadBytes(path), shorter);

        // A file that is not there yet is no file the user has.
        if (!c.mustExist) {
            request.path = dir.File("new");
            request.mustHold = 0;
            EXPECT_EQ(WriteFileOfKind(request).outcome, ReplaceOutcome::Written);
        }
    });
}

TEST(FileKindsTest, TheRomKindsWaitForAnotherSavesLockAndTheOthersDoNot)
{
    ForEachKind([](const KindCase& c, const ScratchDir&, const std::string& path) {
        RomHandle holder;
        int error = 0;
        ASSERT_TRUE(holder.OpenForSave(path, error)) << FileErrorText(error);

        const ReplaceResult held = WriteFileOfKind(c.kind, path, Whole(kNew));
        if (c.locked) {
            EXPECT_EQ(held.outcome, ReplaceOutcome::NotWritten);
            EXPECT_EQ(held.error, kFileBusy);
            EXPECT_EQ(ReadBytes(path), kOld);
        } else {
            EXPECT_EQ(held.outcome, ReplaceOutcome::Written);
            EXPECT_EQ(ReadBytes(path), kNew);
        }
        holder.Close();
        EXPECT_EQ(WriteFileOfKind(c.kind, path, Whole(kOld)).outcome, ReplaceOutcome::Written);
    });
}

TEST(FileKindsTest, EveryKindKeepsAFileThatWasReplacedSinceItWasRead)
{
    ForEachKind([](const KindCase& c, const ScratchDir& dir, const std::string& path) {
        RomHandle base;
        int error = 0;
        ASSERT_TRUE(base.Open(path, error));
        const Bytes theirs(130, 0x44);
        WriteBytes(dir.File("theirs"), theirs);
        std::filesystem::rename(dir.File("theirs"), path);

        const Bytes ours(4, 0x55);  // outlives the contents that point into it
        NewContents contents = Whole(ours);
        contents.base = &base;
        const ReplaceResult result = WriteFileOfKind(c.kind, path, contents);
        EXPECT_EQ(result.outcome, ReplaceOutcome::NotWritten);
        EXPECT_EQ(result.error, kFileReplaced);
        EXPECT_EQ(ReadBytes(path), theirs);
        EXPECT_EQ(TemporaryFilesIn(dir.File("")), 0u);
    });
}

// The in-place fallback, with the folder made to refuse the temporary file
// by the fault injector (tests/faults); skipped without it.
TEST(FileKindsFaultsTest, WhereNoNewFileCanBeMadeEveryKindWritesAFileWithOneNameInPlace)
{
    if (dlsym(RTLD_DEFAULT, "pitmaze_fault_shim_loaded") == nullptr)
        GTEST_SKIP() << "the fault injector is not loaded";
    ForEachKind([](const KindCase& c, const ScratchDir& dir, const std::string& path) {
        WriteBytes(dir.File("other"), kOld);
        std::filesystem::create_hard_link(dir.File("other"), dir.File("linked"));

        setenv("PITMAZE_FAULT", "mkstemp:13:0:0:pitmaze-tmp", 1);  // EACCES
        const ReplaceResult alone = WriteFileOfKind(c.kind, path, Whole(kNew));
        const ReplaceResult linked = WriteFileOfKind(c.kind, dir.File("linked"), Whole(kNew));
        unsetenv("PITMAZE_FAULT");

        EXPECT_EQ(alone.outcome, ReplaceOutcome::Written) << FileErrorText(alone.error);
        EXPECT_TRUE(alone.inPlace);
        EXPECT_EQ(ReadBytes(path), kNew);
        // Another name of the file is never written through for the kinds
        // that part hard links: then nothing is written at all.
        if (c.writesWhereLinksLead) {
            EXPECT_EQ(linked.outcome, ReplaceOutcome::Written);
            EXPECT_EQ(ReadBytes(dir.File("other")), kNew);
        } else {
            EXPECT_EQ(linked.outcome, ReplaceOutcome::NotWritten);
            EXPECT_EQ(linked.error, EACCES);
            EXPECT_EQ(ReadBytes(dir.File("other")), kOld);
        }
        EXPECT_EQ(TemporaryFilesIn(dir.File("")), 0u);
    });
}

// The failures that the ROM save is shown to survive (tests/gui's fault
// table), for every kind: a full disk, a failing flush, a rename across
// devices, and a full disk in place after the folder took no new file.
// Each leaves the file as it was, says why, and leaves no temporary file.
TEST(FileKindsFaultsTest, EveryKindLeavesItsFileAsItWasWhenAWriteFails)
{
    if (dlsym(RTLD_DEFAULT, "pitmaze_fault_shim_loaded") == nullptr)
        GTEST_SKIP() << "the fault injector is not loaded";
    const struct {
        const char* faults;
        int error;
    } failures[] = {
        // No room for a second copy, then none in place either.
        {"write:28:0:0:pitmaze-tmp;write:28:0:1:file$", ENOSPC},
        {"fsync:5:0:0:pitmaze-tmp", EIO},
        {"rename:18:0:0:file", EXDEV},
        {"mkstemp:13:0:0:file;write:28:0:1:file$", ENOSPC},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.faults);
        ForEachKind([&f](const KindCase& c, const ScratchDir& dir, const std::string& path) {
            // A fault that never meets a file makes the value new for each
            // kind, so that the injector counts its calls afresh.
            const std::string faults = std::string(f.faults) + ";lseek:5:0:1:no such file "
                + FileKindName(c.kind);
            setenv("PITMAZE_FAULT", faults.c_str(), 1);
            const ReplaceResult result = WriteFileOfKind(c.kind, path, Whole(kNew));
            unsetenv("PITMAZE_FAULT");
            EXPECT_EQ(result.outcome, ReplaceOutcome::NotWritten) << FileErrorText(result.error);
            EXPECT_EQ(result.error, f.error) << FileErrorText(result.error);
            EXPECT_EQ(ReadBytes(path), kOld);
            EXPECT_EQ(TemporaryFilesIn(dir.File("")), 0u);
        });
    }
}

}  // namespace
