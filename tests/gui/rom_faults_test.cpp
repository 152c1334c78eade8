// The editor's load, save, export and import under injected faults. These
// tests need the fault injector (tests/faults) loaded with LD_PRELOAD, as
// the test "gui_faults" runs them; without it they are skipped.

#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "level/level_codec.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sets PITMAZE_FAULT for the life of the object.
class Faults
{
public:
    explicit Faults(const std::string& faults) { setenv("PITMAZE_FAULT", faults.c_str(), 1); }
    ~Faults() { unsetenv("PITMAZE_FAULT"); }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;
};

class RomFaultsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (dlsym(RTLD_DEFAULT, "pitmaze_fault_shim_loaded") == nullptr)
            GTEST_SKIP() << "the fault injector is not loaded (run as the test gui_faults)";
        ASSERT_TRUE(m_dir.IsOk());
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
        ResetToNoRom();
        // The faults are meant for the ROM's own save; the backup beside it
        // (whose name holds the ROM's) would meet them first.
        m_app.AppSettings().SetBackupEnabled(false);
        // A ROM of our own: a pattern everywhere, the varied levels' stream
        // in the "Original" range.
        m_rom = Bytes(0x6000);
        for (size_t i = 0; i < m_rom.size(); ++i)
            m_rom[i] = static_cast<uint8_t>(i * 13 + 5);
        const EncodedStream stream = EncodeStream(VariedLevels());
        std::copy(stream.bytes.begin(), stream.bytes.end(),
                  m_rom.begin() + kOriginalOffsets.levelStart);
        m_romPath = m_dir.WxFile("game.nes");
        WriteBytes(m_romPath, m_rom);
        wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(m_romPath), AcceptOffsets());
        ASSERT_TRUE(m_app.IsRomLoaded());
    }

    void TearDown() override
    {
        unsetenv("PITMAZE_FAULT");
        m_app.StartHistory();  // nothing left to ask about
        m_app.AppSettings().SetBackupEnabled(true);
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    // An edit that changes the stream: level 1 gets a row of kind 5.
    void Edit()
    {
        LevelRecord level = m_app.Levels().levels[0];
        for (int x = 0; x < kMapColumns; ++x)
            level.Cell(x, 6) = 5;
        m_app.ReplaceLevel(0, level);
    }

    // The ROM written back as it was, and the document as a load of it
    // leaves it (with the file the next save compares against).
    void RestoreRom()
    {
        WriteBytes(m_romPath, m_rom);
        FileIdentity identity;
        int ignored = 0;
        ASSERT_TRUE(IdentifyFile(PathBytes(m_romPath), identity, ignored));
        RomGraphics graphics;
        LevelSet levels;
        ASSERT_EQ(LoadRomImage(m_romPath, kOriginalOffsets, graphics, levels).status,
                  LoadStatus::Loaded);
        m_app.InstallDocument(m_romPath, identity, levels, m_app.LevelStart(),
                              m_app.LevelByteCount(), graphics.pattern, graphics.palette);
    }

    ScratchDir m_dir;
    EditorApp& m_app = wxGetApp();
    wxString m_romPath;
    Bytes m_rom;
};

TEST_F(RomFaultsTest, AReadErrorIsAFailedLoadThatKeepsTheDocument)
{
    Edit();
    const LevelSet edited = m_app.Levels();
    const wxString other = m_dir.WxFile("other.nes");
    WriteBytes(other, m_rom);
    {
        Faults faults("read:5:0:0:other.nes");
        wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(other),
                      ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                       wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_NO),
                      AcceptOffsets(),
                      ExpectMessageBox(other + "\n\nUnable to read the ROM.\nInput/output error.",
                                       "Error", wxOK | wxICON_ERROR, wxID_OK));
    }
    EXPECT_EQ(m_app.RomPath(), m_romPath);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &edited, sizeof edited), 0);
    // A save after it writes the edited levels, not 50 empty ones.
    ASSERT_EQ(m_app.SaveRom(), 0);
    LevelSet saved;
    RomGraphics graphics;
    ASSERT_EQ(LoadRomImage(m_romPath, kOriginalOffsets, graphics, saved).status,
              LoadStatus::Loaded);
    EXPECT_TRUE(SameVisibleLevels(saved, edited));
}

TEST_F(RomFaultsTest, AFailedSaveLeavesTheRomAsItWasAndSaysWhatHappened)
{
    const wxString unchanged = "\nThe ROM is unchanged; the changes are not saved.";
    const struct {
        const char* faults;
        wxString message;
        bool romUnchanged;
    } cases[] = {
        // No room for a copy, then none in place either ("game.nes$" is
        // the ROM alone, not its temporary file).
        {"write:28:0:0:pitmaze-tmp;write:28:0:1:game.nes$",
         "Unable to write the levels into the ROM.\nNo space left on device." + unchanged, true},
        {"fsync:5:0:0:game.nes",
         "Unable to write the levels into the ROM.\nInput/output error." + unchanged, true},
        {"rename:18:0:0:game.nes",
         "Unable to write the levels into the ROM.\nInvalid cross-device link." + unchanged, true},
        {"mkstemp:13:0:0:game.nes;write:28:0:1:game.nes",
         "Unable to write the levels into the ROM.\nNo space left on device." + unchanged, true},
        {"mkstemp:13:0:0:game.nes;write:28:0:0:game.nes",
         "Unable to write the levels into the ROM.\nNo space left on device.\n"
         "Its previous bytes could not be put back: the ROM may be damaged.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        ASSERT_NO_FATAL_FAILURE(RestoreRom());
        Edit();
        int result = 0;
        {
            Faults faults(c.faults);
            wxTEST_DIALOG(result = m_app.SaveRom(),
                          ExpectMessageBox(c.message, "Cannot Save", wxOK | wxICON_ERROR,
                                           wxID_OK));
        }
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(m_app.IsModified());
        if (c.romUnchanged) {
            EXPECT_EQ(ReadBytes(m_romPath), m_rom);
        }
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("")))
            files += entry.is_regular_file();
        EXPECT_EQ(files, 1u) << "a temporary file stayed";
    }

    // Where the folder takes no new file the ROM is written in place.
    ASSERT_NO_FATAL_FAILURE(RestoreRom());
    Edit();
    {
        Faults faults("mkstemp:13:0:0:game.nes");
        EXPECT_EQ(m_app.SaveRom(), 0);
    }
    const Bytes saved = ReadBytes(m_romPath);
    ASSERT_EQ(saved.size(), m_rom.size());
    EXPECT_NE(saved, m_rom);
    for (size_t i = 0; i < saved.size(); ++i) {
        if (i < size_t(kOriginalOffsets.levelStart) || i >= size_t(kOriginalOffsets.levelStop)) {
            ASSERT_EQ(saved[i], m_rom[i]) << "byte " << i;
        }
    }
}

TEST_F(RomFaultsTest, LevelFilesThatFailToWriteOrReadAreLeftAloneAndTheReasonShown)
{
    const wxString levelPath = m_dir.WxFile("level.pitmaze");
    const Bytes old(kLevelFileBytes, 0x33);
    WriteBytes(levelPath, old);
    {
        // No room for a new file, nor for the bytes in place.
        Faults faults("write:28:0:0:pitmaze-tmp;write:28:0:1:level.pitmaze$");
        wxTEST_DIALOG(m_app.ExportLevel(), ExpectFileSelector(levelPath),
                      ExpectMessageBox("Unable to save exported level.\nNo space left on device.",
                                       "Error", wxOK | wxICON_ERROR, wxID_OK));
    }
    EXPECT_EQ(ReadBytes(levelPath), old);

    const LevelRecord before = m_app.Levels().levels[0];
    {
        Faults faults("read:5:0:0:level.pitmaze");
        wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(levelPath),
                      ExpectMessageBox("Unable to load exported level.\nInput/output error.",
                                       "Error", wxOK | wxICON_ERROR, wxID_OK));
    }
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[0], &before, sizeof before), 0);
    EXPECT_FALSE(m_app.IsModified());
}

// The backup under the same faults as the ROM's save: each failure is
// asked about with its reason, No leaves the ROM and the older backup as
// they were and no temporary file behind.
TEST_F(RomFaultsTest, AFailedBackupLeavesTheOlderBackupAndTheRomAsTheyWere)
{
    m_app.AppSettings().SetBackupEnabled(true);
    const wxString backup = m_romPath + ".bak";
    const Bytes older(0x6000, 0x5A);
    const struct {
        const char* faults;
        int error;
    } cases[] = {
        {"write:28:0:0:bak.pitmaze-tmp;write:28:0:1:game.nes.bak$", ENOSPC},  // nor in place
        {"fsync:5:0:0:game.nes.bak", EIO},
        {"rename:18:0:0:game.nes.bak", EXDEV},
        {"mkstemp:13:0:0:game.nes.bak;write:28:0:1:game.nes.bak$", ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        ASSERT_NO_FATAL_FAILURE(RestoreRom());
        WriteBytes(backup, older);
        Edit();
        const wxString question = "The backup " + backup + " could not be written.\n"
            + ReasonText(c.error) + "\nSave without a backup?";
        int result = 0;
        {
            Faults faults(c.faults);
            wxTEST_DIALOG(result = m_app.SaveRom(),
                          ExpectMessageBox(question, "Backup", wxYES_NO | wxICON_WARNING, wxID_NO));
        }
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(m_app.IsModified());
        EXPECT_EQ(ReadBytes(m_romPath), m_rom);
        EXPECT_EQ(ReadBytes(backup), older);
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("")))
            files += entry.is_regular_file();
        EXPECT_EQ(files, 2u) << "a temporary file stayed";
    }
}

}  // namespace
