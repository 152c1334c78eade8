/*
 * Checks how a ROM document loads, saves, copies and reloads real files in a scratch folder.
 * Saving takes two calls: PlanSave reports what stands in the way for a given target, then Save,
 * SaveAs or SaveCopy writes; CancelSave drops a plan that is not carried out. The fixture leaves
 * file and document in agreement, so a test starts from a saved state. Results are checked against
 * the bytes on disk and against a second document that loads the file afresh.
 */
#include "document/rom_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "rom/rom_copy.h"
#include "rom/rom_offsets.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

// Strict byte comparison, for a set that should not have been touched at all.
bool SameLevels(const LevelSet& a, const LevelSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A ROM with the original layout whose levels are `levels`, written by
// the document's own save into a file of zeros, then loaded by it.
class RomDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.IsOk());
        m_path = m_dir.WxFile("game.nes");
        // The size is 0x38E + 32 + 0x6000 = 0x63AE bytes, enough for the level range, which stops
        // at 0x400A, and for the 640 pattern bytes at 0x5610.
        WriteBytes(
            m_path,
            std::vector<uint8_t>(kOriginalOffsets.paletteOffset + kPaletteBytes + 0x6000, 0));
        m_levels = VariedLevels();
        Load();
        m_document.Levels() = m_levels;
        ASSERT_TRUE(Save());
    }

    void Load()
    {
        int error = 0;
        ASSERT_TRUE(m_document.OpenFile(PathBytes(m_path), false, error));
        ASSERT_EQ(m_document.ReadOpenFile(m_path, kOriginalOffsets).status, LoadStatus::Loaded);
        // The document keeps what it read, so the file need not stay open; PlanSave opens it again
        // for a save in place.
        m_document.CloseFile();
    }

    // Counted anew on each call, because tests change the levels between one plan and the next.
    int64_t Bits() const { return CountStreamBits(m_document.Levels()); }

    bool Save()
    {
        const SavePlan plan = m_document.PlanSave(Bits(), SaveTarget::Rom, false);
        // The && keeps Save from running when the plan was refused or found the file changed on
        // disk.
        return !plan.Refused() && !plan.changedOnDisk
            && m_document.Save().status == SaveStatus::Saved;
    }

    // The levels that a fresh load of `path` gives.
    LevelSet LevelsOf(const wxString& path)
    {
        // A separate document reads the file, so the result cannot come from levels that
        // m_document holds in memory. The checks are EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        RomDocument other;
        int error = 0;
        EXPECT_TRUE(other.OpenFile(PathBytes(path), false, error));
        EXPECT_EQ(other.ReadOpenFile(path, kOriginalOffsets).status, LoadStatus::Loaded);
        return other.Levels();
    }

    // Declared first and so destroyed last, after the document that may still have a file open in
    // it.
    ScratchDir m_dir;
    wxString m_path;
    LevelSet m_levels;
    RomDocument m_document;
};

TEST_F(RomDocumentTest, ASaveWritesTheLevelsAndMovesTheSavedPoint)
{
    EXPECT_TRUE(SameVisibleLevels(LevelsOf(m_path), m_levels));
    // Only the target slot now differs from the saved state; this relies on levels 4 and 9 being
    // different in the fixture.
    m_document.Levels().levels[4] = m_document.Levels().levels[9];
    EXPECT_TRUE(m_document.IsLevelChangedSinceSave(4));
    EXPECT_FALSE(m_document.IsLevelChangedSinceSave(9));
    ASSERT_TRUE(Save());
    EXPECT_FALSE(m_document.IsLevelChangedSinceSave(4));
    EXPECT_TRUE(SameVisibleLevels(LevelsOf(m_path), m_document.Levels()));
    // The document knows the file it wrote: the next plan finds no change.
    EXPECT_FALSE(m_document.ChangedOnDisk());
}

TEST_F(RomDocumentTest, APlanThatFitsFindsNothingInTheWay)
{
    const SavePlan plan = m_document.PlanSave(Bits(), SaveTarget::Rom, false);
    EXPECT_FALSE(plan.Refused());
    EXPECT_FALSE(plan.changedOnDisk);
    EXPECT_FALSE(plan.WouldGrow());
    EXPECT_FALSE(plan.needsBackup);
    EXPECT_EQ(plan.result.bits, Bits());
    // The range is 0x400A - 0x2A88 = 5506 bytes, so the maximum is 44048 bits.
    EXPECT_EQ(plan.result.maximum, 8 * LevelRangeSize(kOriginalOffsets));
    m_document.CancelSave();
}

TEST_F(RomDocumentTest, LevelsThatDoNotFitAreRefusedWithoutOpeningTheFile)
{
    std::filesystem::remove(m_dir.File("game.nes"));  // would be CannotOpen if opened
    // One bit over the capacity is the shortest stream that is refused.
    const SavePlan plan = m_document.PlanSave(m_document.CapacityBits() + 1, SaveTarget::Rom, true);
    EXPECT_EQ(plan.result.status, SaveStatus::TooLarge);
    EXPECT_EQ(plan.result.bits, m_document.CapacityBits() + 1);
}

TEST_F(RomDocumentTest, AFileThatIsGoneCannotBeOpenedButItsCopiesComeFromMemory)
{
    std::filesystem::remove(m_dir.File("game.nes"));
    for (const SaveTarget target : {SaveTarget::Rom, SaveTarget::NewFile, SaveTarget::Copy}) {
        const SavePlan plan = m_document.PlanSave(Bits(), target, false);
        const bool copy = target != SaveTarget::Rom;
        EXPECT_EQ(plan.result.status, copy ? SaveStatus::Saved : SaveStatus::CannotOpen);
        // An error is expected exactly when the target is the ROM itself.
        EXPECT_EQ(plan.result.error != 0, !copy);
        EXPECT_EQ(plan.fromMemory, copy);
    }
    // A document whose bytes were never read (installed as a load would
    // leave it) has nothing to copy from.
    RomDocument installed;
    installed.Install(m_path, FileIdentity(), m_levels, kOriginalOffsets.levelStart,
                      LevelRangeSize(kOriginalOffsets), m_document.Graphics().pattern,
                      m_document.Graphics().palette);
    EXPECT_EQ(installed.PlanSave(Bits(), SaveTarget::NewFile, false).result.status,
              SaveStatus::CannotOpen);
}

TEST_F(RomDocumentTest, AFileChangedOnDiskIsReportedUntilTheUserSavesOverIt)
{
    std::vector<uint8_t> bytes = ReadBytes(m_path);
    // The extra byte lies behind all regions: the levels in the file are the same, yet the file
    // counts as changed.
    bytes.push_back(1);
    WriteBytes(m_path, bytes);
    // ChangedOnDisk keeps answering true while the difference lasts, whereas NewChangeOnDisk
    // reports the same change only the first time.
    EXPECT_TRUE(m_document.ChangedOnDisk());
    EXPECT_TRUE(m_document.NewChangeOnDisk());
    EXPECT_FALSE(m_document.NewChangeOnDisk());  // offered once

    const SavePlan changed = m_document.PlanSave(Bits(), SaveTarget::Rom, false);
    EXPECT_FALSE(changed.Refused());
    EXPECT_TRUE(changed.changedOnDisk);
    EXPECT_FALSE(m_document.File().IsOpen());  // a reload need not wait for it

    // The last argument accepts the changed file, so this plan no longer reports the change and
    // Save can follow.
    const SavePlan over = m_document.PlanSave(Bits(), SaveTarget::Rom, false, true);
    EXPECT_FALSE(over.changedOnDisk);
    EXPECT_EQ(over.fileSize, static_cast<int64_t>(bytes.size()));
    ASSERT_EQ(m_document.Save().status, SaveStatus::Saved);
    EXPECT_FALSE(m_document.ChangedOnDisk());
}

TEST_F(RomDocumentTest, AStreamPastTheEndOfTheFileWouldGrowIt)
{
    const std::vector<uint8_t> bytes = ReadBytes(m_path);
    // Cuts the file 10 bytes into the level range, so it ends before the stream does.
    WriteBytes(
        m_path,
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + kOriginalOffsets.levelStart + 10));
    // The cut is itself a change on disk, so the last argument has to accept it for the plan to
    // get as far as the sizes.
    const SavePlan plan = m_document.PlanSave(Bits(), SaveTarget::Rom, false, true);
    EXPECT_TRUE(plan.WouldGrow());
    EXPECT_EQ(plan.fileSize, kOriginalOffsets.levelStart + 10);
    // Rounds up to whole bytes: 17 bits take 3.
    EXPECT_EQ(plan.streamEnd, kOriginalOffsets.levelStart + (Bits() + 7) / 8);
    m_document.CancelSave();
}

TEST_F(RomDocumentTest, OnlyTheFirstSaveInPlaceOfALoadNeedsABackup)
{
    // A fresh load makes the next save in place a first one again; the fixture has already saved
    // once.
    Load();
    const std::vector<uint8_t> before = ReadBytes(m_path);
    // This is a first save, but no backup is needed when none is asked for, nor when the target is
    // a new file.
    EXPECT_FALSE(m_document.PlanSave(Bits(), SaveTarget::Rom, false).needsBackup);
    EXPECT_FALSE(m_document.PlanSave(Bits(), SaveTarget::NewFile, true).needsBackup);
    SavePlan plan = m_document.PlanSave(Bits(), SaveTarget::Rom, true);
    ASSERT_TRUE(plan.needsBackup);
    // The backup has to be taken between the plan and Save, while the file still holds its old
    // bytes.
    ASSERT_EQ(m_document.KeepBackup().outcome, ReplaceOutcome::Written);
    m_document.BackupDone();
    EXPECT_EQ(ReadBytes(m_document.BackupPath()), before);
    m_document.Levels().levels[0] = m_document.Levels().levels[1];
    ASSERT_EQ(m_document.Save().status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(m_document.BackupPath()), before);  // the old bytes stay
    EXPECT_FALSE(m_document.PlanSave(Bits(), SaveTarget::Rom, true).needsBackup);
    m_document.CancelSave();
}

TEST_F(RomDocumentTest, SaveAsMakesTheNewFileTheDocumentsAndLeavesTheOldOne)
{
    const std::vector<uint8_t> old = ReadBytes(m_path);
    m_document.Levels().levels[7] = m_document.Levels().levels[2];
    const wxString copy = m_dir.WxFile("copy.nes");
    ASSERT_FALSE(m_document.PlanSave(Bits(), SaveTarget::NewFile, false).Refused());
    ASSERT_EQ(m_document.SaveAs(copy).status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(m_path), old);
    EXPECT_EQ(m_document.Path(), copy);
    // The saved point moves along with the path, so the edit to slot 7 counts as saved in the new
    // file.
    EXPECT_FALSE(m_document.IsLevelChangedSinceSave(7));
    EXPECT_TRUE(SameVisibleLevels(LevelsOf(copy), m_document.Levels()));
    EXPECT_FALSE(m_document.ChangedOnDisk());
}

TEST_F(RomDocumentTest, ACopyStaysOutsideTheDocument)
{
    m_document.Levels().levels[7] = m_document.Levels().levels[2];
    const wxString copy = m_dir.WxFile("test.nes");
    ASSERT_FALSE(m_document.PlanSave(Bits(), SaveTarget::Copy, false, true).Refused());
    ASSERT_EQ(m_document.SaveCopy(copy).status, SaveStatus::Saved);
    EXPECT_EQ(m_document.Path(), m_path);
    // Unlike SaveAs, SaveCopy moves neither the path nor the saved point, so the edit is still
    // unsaved.
    EXPECT_TRUE(m_document.IsLevelChangedSinceSave(7));
    EXPECT_TRUE(SameVisibleLevels(LevelsOf(copy), m_document.Levels()));
}

TEST_F(RomDocumentTest, AReloadGivesTheFilesLevelsOrLeavesTheDocumentAsItWas)
{
    const LevelSet saved = m_document.Levels();
    m_document.Levels().levels[3] = m_document.Levels().levels[5];
    ASSERT_EQ(m_document.Reload().status, LoadStatus::Loaded);
    EXPECT_TRUE(SameVisibleLevels(m_document.Levels(), saved));
    EXPECT_EQ(m_document.Path(), m_path);
    EXPECT_FALSE(m_document.File().IsOpen());

    // Edited again, so that the failing reload has unsaved work it could lose.
    m_document.Levels().levels[3] = m_document.Levels().levels[5];
    const LevelSet edited = m_document.Levels();
    std::filesystem::remove(m_dir.File("game.nes"));
    EXPECT_EQ(m_document.Reload().status, LoadStatus::CannotOpen);
    EXPECT_TRUE(SameLevels(m_document.Levels(), edited));
    EXPECT_TRUE(m_document.IsLoaded());
}

TEST_F(RomDocumentTest, TheRomAsReadAndSavedIsHeldAndCopiedFromMemoryWhenTheFileHasGone)
{
    ASSERT_TRUE(m_document.HoldsRomBytes());
    EXPECT_EQ(m_document.RomBytes(), ReadBytes(m_path)) << "as the last save wrote it";
    EXPECT_FALSE(m_document.NewGoneFromDisk());

    m_document.Levels().levels[7] = m_document.Levels().levels[2];
    // Renamed instead of removed, so that its size can still be compared with the copy's below.
    std::filesystem::rename(m_dir.File("game.nes"), m_dir.File("moved.nes"));
    EXPECT_TRUE(m_document.NewGoneFromDisk());
    EXPECT_FALSE(m_document.NewGoneFromDisk()) << "told once";

    // A save in place has no file to go into; a copy elsewhere is written
    // whole from memory.
    EXPECT_EQ(m_document.PlanSave(Bits(), SaveTarget::Rom, false).result.status,
              SaveStatus::CannotOpen);
    const SavePlan plan = m_document.PlanSave(Bits(), SaveTarget::NewFile, false);
    ASSERT_FALSE(plan.Refused());
    EXPECT_TRUE(plan.fromMemory);
    const wxString copy = m_dir.WxFile("copy.nes");
    ASSERT_EQ(m_document.SaveAs(copy).status, SaveStatus::Saved);
    // Only the sizes are compared, because the edit to level 7 makes the level bytes differ.
    EXPECT_EQ(ReadBytes(copy).size(), ReadBytes(m_dir.File("moved.nes")).size());
    EXPECT_TRUE(SameVisibleLevels(LevelsOf(copy), m_document.Levels()));
    // The bytes held are now those of the new file, not those first loaded.
    EXPECT_EQ(m_document.RomBytes(), ReadBytes(copy));
    EXPECT_FALSE(m_document.NewGoneFromDisk());
}

TEST_F(RomDocumentTest, ARomLargerThanACopyMayBeIsNotHeld)
{
    // One byte over the limit is enough; resize_file fills the added part with zeros.
    std::filesystem::resize_file(m_dir.File("game.nes"),
                                 static_cast<uintmax_t>(kMaxRomCopyBytes) + 1);
    // An ASSERT that fails inside Load leaves only Load; this macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_FALSE(m_document.HoldsRomBytes());
    EXPECT_TRUE(m_document.RomBytes().empty());
}

}  // namespace
