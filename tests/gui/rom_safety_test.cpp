// The nets under a ROM that another program empties, shortens, moves or
// replaces while it is open: Reload asks as a load asks, a save into a file
// that lost the pictures that were read asks first, a good backup is not
// replaced by a shorter or emptied copy without a question, Save As writes
// a whole ROM from memory when the file has gone, and Save As over the ROM
// first opened keeps its backup.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/infobar.h>

#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A question expected by wxTEST_DIALOG, its default button checked too:
// `defaultFlag` is wxNO_DEFAULT, wxCANCEL_DEFAULT or 0 (the toolkit's own,
// Yes or OK).
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion>
{
public:
    ExpectQuestion(const wxString& message, const wxString& caption, long buttons, long defaultFlag,
                   int answer)
        : m_message(message),
          m_caption(caption),
          m_buttons(buttons),
          m_default(defaultFlag),
          m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_message);
        EXPECT_EQ(dialog->GetCaption(), m_caption);
        const long style = dialog->GetMessageDialogStyle();
        EXPECT_EQ(style & (wxOK | wxYES_NO | wxCANCEL), m_buttons) << m_caption;
        EXPECT_EQ(style & (wxNO_DEFAULT | wxCANCEL_DEFAULT), m_default)
            << "the default button of \"" << m_caption << "\"";
        return m_answer;
    }
    wxString GetDefaultDescription() const override
    {
        return "question \"" + m_caption + "\": " + m_message;
    }

private:
    wxString m_message;
    wxString m_caption;
    long m_buttons;
    long m_default;
    int m_answer;
};

// The question of a load (and so of a reload) of a file too short for the
// offsets.
ExpectQuestion ExpectShortFile(int64_t size, int answer)
{
    return ExpectQuestion(RegionsBeyondFileText(kOriginalOffsets, size) + "\nLoad it anyway?",
                          "Warning", wxOK | wxCANCEL, 0, answer);
}

ExpectQuestion ExpectLostPictures(const wxString& rom, int answer)
{
    return ExpectQuestion("The ROM " + rom
                              + " no longer holds the graphics and palette that were read from "
                                "it.\nSave the levels into it anyway?",
                          "Save", wxYES_NO, wxNO_DEFAULT, answer);
}

const char kKeepOrReplace[] =
    "\nReplace it? No keeps the backup as it is and saves without a new one.";

ExpectQuestion ExpectShorterBackup(const wxString& backup, long long now, long long copy,
                                   int answer)
{
    return ExpectQuestion(wxString::Format("The backup %s (%lld bytes) would be replaced by a "
                                           "shorter copy of the ROM (%lld bytes).",
                                           backup, now, copy)
                              + kKeepOrReplace,
                          "Backup", wxYES_NO, wxNO_DEFAULT, answer);
}

ExpectQuestion ExpectBackupOfLostPictures(const wxString& backup, int answer)
{
    return ExpectQuestion("The backup " + backup
                              + " would be replaced by a copy of the ROM that no longer holds "
                                "the graphics and palette that were read from it."
                              + kKeepOrReplace,
                          "Backup", wxYES_NO, wxNO_DEFAULT, answer);
}

ExpectQuestion ExpectGrowth(long long from, long long to, int answer)
{
    return ExpectQuestion(wxString::Format("The levels would be written past the end of the "
                                           "file.\nSave anyway? The file will grow from %lld to "
                                           "%lld bytes.",
                                           from, to),
                          "Warning", wxYES_NO, wxNO_DEFAULT, answer);
}

// The ROM as a save of `levels` leaves `before`: the stream at the level
// start, every other byte as it was (zeros where the file was shorter).
Bytes SavedBytes(Bytes bytes, const LevelSet& levels)
{
    const EncodedStream stream = EncodeStream(levels);
    const size_t start = kOriginalOffsets.levelStart;
    if (bytes.size() < start + stream.bytes.size())
        bytes.resize(start + stream.bytes.size(), 0);
    std::copy(stream.bytes.begin(), stream.bytes.end(), bytes.begin() + start);
    return bytes;
}

bool SameGraphics(const RomGraphics& a, const RomGraphics& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class RomSafetyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.IsOk());
        RemoveOffsetsConfig();
        ResetToNoRom();
        m_app.AppSettings().SetBackupEnabled(true);
        m_rom = m_dir.WxFile("game.nes");
        ASSERT_EQ(WriteDemoRom(m_rom).status, SaveStatus::Saved);
        m_demo = ReadBytes(m_rom);
        TestLog().Clear();
    }

    void TearDown() override
    {
        m_app.StartHistory();
        ResetToNoRom();
        RemoveOffsetsConfig();
    }

    static void RemoveOffsetsConfig()
    {
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    void Load(const wxString& path)
    {
        wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(path), AcceptOffsets());
        ASSERT_EQ(m_app.RomPath(), path);
    }

    // The window brought forward, as the user does after working in a
    // shell: the info bar appears when there is something to say.
    bool BringForward()
    {
        MainFrame* frame = TheMainFrame();
        wxActivateEvent activate(wxEVT_ACTIVATE, true);
        frame->ProcessWindowEvent(activate);
        return PumpUntil([frame] { return frame->InfoBar()->IsShown(); }, 2000);
    }

    static void PressReload()
    {
        wxInfoBar* bar = TheMainFrame()->InfoBar();
        wxCommandEvent press(wxEVT_BUTTON, MainFrame::ID_RELOAD_CHANGED);
        press.SetEventObject(bar);
        bar->ProcessWindowEvent(press);
    }

    ScratchDir m_dir;
    EditorApp& m_app = wxGetApp();
    wxString m_rom;
    Bytes m_demo;
};

TEST_F(RomSafetyTest, ReloadOfAnEmptiedOrShortenedRomAsksAsALoadDoesAndKeepsTheDocumentOnNo)
{
    const struct {
        const char* what;
        size_t length;
    } cases[] = {
        {"emptied", 0},
        {"cut inside the graphics", static_cast<size_t>(kOriginalOffsets.graphicsOffset) + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(m_rom, m_demo);
        ASSERT_NO_FATAL_FAILURE(Load(m_rom));
        const LevelSet levels = m_app.Levels();
        const RomGraphics graphics = m_app.Document().Graphics();
        // The shell: `: > game.nes`, or a copy cut short.
        WriteBytes(m_rom, Bytes(m_demo.begin(), m_demo.begin() + c.length));

        ASSERT_TRUE(BringForward()) << "the change is offered for a reload";
        wxTEST_DIALOG(PressReload(), ExpectShortFile(c.length, wxID_CANCEL));
        EXPECT_EQ(std::memcmp(&m_app.Levels(), &levels, sizeof levels), 0)
            << "the levels in memory are kept";
        EXPECT_TRUE(SameGraphics(m_app.Document().Graphics(), graphics));
        EXPECT_FALSE(m_app.IsModified());
        EXPECT_EQ(m_app.RomPath(), m_rom);

        // Asked for again and answered OK, it loads what the file holds, as
        // a load would.
        wxTEST_DIALOG(m_app.ReloadRom(), ExpectShortFile(c.length, wxID_OK));
        RomGraphics expected;
        LevelSet fromFile;
        ASSERT_EQ(LoadRomImage(m_rom, kOriginalOffsets, expected, fromFile).status,
                  LoadStatus::Loaded);
        EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), fromFile));
        EXPECT_TRUE(SameGraphics(m_app.Document().Graphics(), expected));
    }

    // A file that still holds every region reloads without a question.
    WriteBytes(m_rom, m_demo);
    m_app.ReloadRom();  // no dialog expected
    RomGraphics demo;
    LevelSet demoLevels;
    ASSERT_EQ(LoadRomImage(m_rom, kOriginalOffsets, demo, demoLevels).status, LoadStatus::Loaded);
    EXPECT_TRUE(SameGraphics(m_app.Document().Graphics(), demo));
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), demoLevels));
}

TEST_F(RomSafetyTest, ASaveIntoAnEmptiedRomAsksFirstAndKeepsAGoodBackup)
{
    const wxString backup = m_rom + ".bak";
    WriteBytes(backup, m_demo);  // a good backup from an earlier session
    ASSERT_NO_FATAL_FAILURE(Load(m_rom));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
    WriteBytes(m_rom, Bytes());  // `: > game.nes`

    // Save Anyway, then No at the new question (its default): nothing is
    // written.
    int result = 0;
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_NO),
                  ExpectLostPictures(m_rom, wxID_NO));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ReadBytes(m_rom).empty());
    EXPECT_EQ(ReadBytes(backup), m_demo);
    EXPECT_TRUE(m_app.IsModified());

    // Yes to everything but the backup's question: the backup stays good.
    const long long streamEnd = kOriginalOffsets.levelStart + (m_app.StreamBits() + 7) / 8;
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_NO),
                  ExpectLostPictures(m_rom, wxID_YES), ExpectGrowth(0, streamEnd, wxID_YES),
                  ExpectBackupOfLostPictures(backup, wxID_NO));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(backup), m_demo) << "the good backup is kept";
    EXPECT_EQ(ReadBytes(m_rom), SavedBytes(Bytes(), m_app.Levels()));
    // The file does not hold what the window shows (its pictures are
    // gone): the changes are not safe on disk, and the title says so.
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_TRUE(TheMainFrame()->GetTitle().StartsWith("*")) << TheMainFrame()->GetTitle();

    // Save As writes the whole ROM, pictures and all, from the bytes kept
    // in memory; then nothing is left unsaved.
    const wxString whole = m_dir.WxFile("whole.nes");
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectFileSelector(whole));
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(whole), SavedBytes(m_demo, m_app.Levels()));
    EXPECT_FALSE(m_app.IsModified());
}

TEST_F(RomSafetyTest, AGoodBackupIsNotReplacedByAShorterCopyWithoutAYes)
{
    const wxString backup = m_rom + ".bak";
    Bytes older = m_demo;
    older.resize(m_demo.size() + 100, 0xA5);  // the backup of a longer file
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "replaced" : "kept");
        WriteBytes(backup, older);
        WriteBytes(m_rom, m_demo);
        ASSERT_NO_FATAL_FAILURE(Load(m_rom));
        ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
        int result = 1;
        wxTEST_DIALOG(result = m_app.SaveRom(),
                      ExpectShorterBackup(backup, static_cast<long long>(older.size()),
                                          static_cast<long long>(m_demo.size()), answer));
        EXPECT_EQ(result, 0) << "the save goes on either way";
        EXPECT_EQ(ReadBytes(backup), answer == wxID_YES ? m_demo : older);
        EXPECT_EQ(ReadBytes(m_rom), SavedBytes(m_demo, m_app.Levels()));
        EXPECT_FALSE(m_app.IsModified());
    }
}

TEST_F(RomSafetyTest, SaveAsWritesAWholeRomFromMemoryWhenTheFileHasGone)
{
    ASSERT_NO_FATAL_FAILURE(Load(m_rom));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
    ASSERT_EQ(m_app.SaveRom(), 0);
    const Bytes saved = ReadBytes(m_rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 7, 7));

    // `mv game.nes elsewhere.nes`: the window says so when brought forward,
    // with no Reload to offer.
    const wxString elsewhere = m_dir.WxFile("elsewhere.nes");
    ASSERT_TRUE(wxRenameFile(m_rom, elsewhere));
    EXPECT_TRUE(BringForward()) << "the ROM's going is told at once";
    EXPECT_FALSE(TheMainFrame()->InfoBar()->HasButtonId(MainFrame::ID_RELOAD_CHANGED));

    const wxString copy = m_dir.WxFile("rescued.nes");
    int result = 1;
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectFileSelector(copy));
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(copy), SavedBytes(saved, m_app.Levels()));
    EXPECT_EQ(m_app.RomPath(), copy);
    EXPECT_FALSE(m_app.IsModified());

    // Deleted rather than moved, it is the same.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(3, 7, 7));
    const Bytes rescued = ReadBytes(copy);
    ASSERT_TRUE(wxRemoveFile(copy));
    const wxString again = m_dir.WxFile("again.nes");
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectFileSelector(again));
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(again), SavedBytes(rescued, m_app.Levels()));
}

TEST_F(RomSafetyTest, SaveAsOverTheRomFirstOpenedKeepsItsBackupAsASaveDoes)
{
    const wxString backup = m_rom + ".bak";
    ASSERT_NO_FATAL_FAILURE(Load(m_rom));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
    const wxString other = m_dir.WxFile("other.nes");
    wxTEST_DIALOG(m_app.SaveRomAs(), ExpectFileSelector(other));
    ASSERT_EQ(m_app.RomPath(), other);
    EXPECT_FALSE(wxFileExists(backup));

    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(1, 5, 5));
    int result = 1;
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectFileSelector(m_rom));
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(backup), m_demo) << "the ROM as it was before it is replaced";
    EXPECT_EQ(ReadBytes(m_rom), SavedBytes(m_demo, m_app.Levels()));

    // Once per load, as a save keeps it: the next Save As over it leaves
    // the backup alone.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 5, 5));
    wxTEST_DIALOG(m_app.SaveRomAs(), ExpectFileSelector(other));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(3, 5, 5));
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectFileSelector(m_rom));
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(backup), m_demo);
}

}  // namespace
