// What the editor remembers and the nets it keeps under a save: Save As,
// the backup, Open Recent, the selectors' folders and the window's place
// across a restart (the settings read again), the changed-on-disk
// question and the reload offer, the test run in an emulator, Go to
// Level and the list of keys.

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/infobar.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/export_path.h"
#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/preferences_answer.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "ui/edit_tool.h"
#include "ui/level_canvas.h"
#include "ui/preferences_dialog.h"
#include "ui/action_table.h"
#include "ui/shortcuts_dialog.h"
#include "ui/window_place.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Folder = Settings::FolderKind;

// A file selector that must open in `folder`; it then chooses `path`.
class ExpectSelectorIn : public wxExpectModalBase<wxFileDialog, ExpectSelectorIn>
{
public:
    ExpectSelectorIn(const wxString& folder, const wxString& path)
        : m_folder(folder), m_path(path)
    {
    }

protected:
    // Runs in place of the real selector, and its result becomes what ShowModal gives the caller,
    // so wxID_OK means a file was chosen. The checks are EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        // The folder is compared before SetPath, which moves the dialog on to a path of the test's
        // own choosing.
        EXPECT_EQ(dialog->GetDirectory(), m_folder) << dialog->GetTitle();
        dialog->SetPath(m_path);
        // The caller reads the path as soon as this returns, so events are pumped until the dialog
        // really reports one.
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }));
        return wxID_OK;
    }

private:
    wxString m_folder;
    wxString m_path;
};

// Hands the command straight to the frame's handlers. They have run to their end on return,
// dialogs included, which is why a call can be wrapped in wxTEST_DIALOG.
void ChooseMenuItem(MainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}

// The ROM as a save of `levels` leaves `before`: the stream at the level
// start of the "Original" offsets, every other byte as it was.
Bytes SavedBytes(const Bytes& before, const LevelSet& levels)
{
    const EncodedStream stream = EncodeStream(levels);
    Bytes bytes = before;
    // Overwrites in place and leaves the length alone, so `before` must reach at least to the end
    // of the stream. Where the stream is shorter than the level range, the old bytes behind it
    // stay, and a save is expected to leave them too.
    std::copy(stream.bytes.begin(), stream.bytes.end(),
              bytes.begin() + kOriginalOffsets.levelStart);
    return bytes;
}

// Both confirmations in the reload test are matched against this text, the line break included.
const char kReloadQuestion[] = "Reload the ROM from disk?\nThe changes made since the last save "
                               "will be lost.";

// The tests share one running EditorApp, so its ROM, history and settings would carry over from
// one test to the next. SetUp and TearDown bring it back to a known state, and the settings of a
// test live in its own scratch folder.
class DesktopHabitsTest : public testing::Test
{
protected:
    // Starts without remembered offsets, without a ROM and on a settings path in the scratch
    // folder. The folders of that path are not made here, so a test that writes the file by hand
    // makes them first.
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // there is no scratch folder.
        ASSERT_TRUE(m_dir.IsOk());
        RemoveOffsetsConfig();
        ResetToNoRom();
        m_settingsPath = m_dir.WxFile("config/pitmaze/settings.ini");
        m_app.OpenSettings(m_settingsPath);
        // Last, so that whatever the steps above may have logged is not counted against the test.
        TestLog().Clear();
    }

    // Unsaved edits are put behind a new history before the ROM goes, so a test may end with
    // changes pending. The app outlives the fixture and so goes back to the default settings path,
    // away from one in this test's folder.
    void TearDown() override
    {
        m_app.StartHistory();
        ResetToNoRom();
        m_app.OpenSettings(Settings::DefaultPath());
        RemoveOffsetsConfig();
    }

    // The offsets file has one path for all the tests, so offsets remembered by one would be found
    // by the next. The check comes first because wxRemoveFile logs an error for a file that does
    // not exist.
    static void RemoveOffsetsConfig()
    {
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    // A demo ROM named `name` in the test's folder (or a folder in it).
    wxString MakeRom(const std::string& name)
    {
        const wxString path = m_dir.WxFile(name);
        // For "roms/a.nes" this makes "roms". With wxPATH_MKDIR_FULL a folder that already exists
        // is no error, so a plain "a.nes" passes through here as well.
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        EXPECT_EQ(WriteDemoRom(path).status, SaveStatus::Saved);
        return path;
    }

    // Expects two dialogs in this order, the selector and then the offsets. A question about
    // unsaved changes would be one too many, so the editor must hold none when this is called. A
    // failed ASSERT leaves this helper but not the test that called it.
    void Load(const wxString& path)
    {
        wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(path), AcceptOffsets());
        ASSERT_EQ(m_app.RomPath(), path);
    }

    // "Restarts" the editor as far as the settings go: they are read anew
    // from their file.
    void Restart() { m_app.OpenSettings(m_settingsPath); }

    // Destroyed with the fixture, after TearDown, so the files in it are still there while the app
    // lets go of them.
    ScratchDir m_dir;
    EditorApp& m_app = wxGetApp();
    wxString m_settingsPath;
};

// Counts the editing session's news of a new saved point: the overview
// clears its marks of unsaved levels on it.
struct SavedPointCount : LevelsListener {
    void LevelsChanged(const LevelMask&) override {}
    void SavedPointChanged() override { ++count; }
    // Counts calls, not levels, so one Save As must raise it by exactly one.
    int count = 0;
};

// Follows one edited ROM through Save As: the new file, the untouched old one, what the window
// shows and what is remembered. A plain save and a second Save As then show that the editor has
// really moved over to the new file.
TEST_F(DesktopHabitsTest, SaveAsWritesTheNewFileLeavesTheOldOneAndEditsTheNewOne)
{
    const wxString original = MakeRom("a.nes");
    const Bytes before = ReadBytes(original);
    Load(original);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(3, 5, 5));
    // A copy taken before the save, so the bytes written are compared with the levels as they were
    // when the selector came up.
    const LevelSet edited = m_app.Levels();

    const wxString copy = m_dir.WxFile("pack/b.nes");
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.WxFile("pack"), wxS_DIR_DEFAULT));
    // Starts as a failure, since 0 stands for success. A call that never assigned it could not
    // pass for one.
    int result = 1;
    SavedPointCount savedPoint;
    m_app.Session().AddListener(&savedPoint);
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectSelectorIn(FolderOf(original), copy));
    // Taken off before the first ASSERT that follows, because the listener lives on this
    // function's stack. An early return would leave the session with a pointer to an object that
    // is gone.
    m_app.Session().RemoveListener(&savedPoint);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(savedPoint.count, 1) << "the views were not told of the new saved point";
    EXPECT_EQ(ReadBytes(copy), SavedBytes(before, edited));
    EXPECT_EQ(ReadBytes(original), before) << "the old file is not touched";
    EXPECT_EQ(m_app.RomPath(), copy);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(TheMainFrame()->FilePathText()->GetLabel(), copy);
    EXPECT_TRUE(TheMainFrame()->GetTitle().StartsWith("b.nes")) << TheMainFrame()->GetTitle();
    RomOffsets remembered;
    EXPECT_TRUE(ReadRomOffsets(copy, remembered)) << "the new file's offsets are remembered";
    EXPECT_EQ(remembered.graphicsOffset, kOriginalOffsets.graphicsOffset);
    EXPECT_EQ(m_app.AppSettings().RecentFiles().front(), copy);

    // The next save goes to the new file.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(7, 2, 2));
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_EQ(ReadBytes(copy), SavedBytes(before, m_app.Levels()));
    EXPECT_EQ(ReadBytes(original), before);
    // Neither name gets a backup, not even from the plain save that overwrites the copy: the
    // original still holds the bytes from before the edits.
    EXPECT_FALSE(wxFileExists(original + ".bak"));
    EXPECT_FALSE(wxFileExists(copy + ".bak")) << "the old file is the copy from before";

    // The Save As selector starts where the last one went.
    wxTEST_DIALOG(result = m_app.SaveRomAs(),
                  ExpectSelectorIn(m_dir.WxFile("pack"), m_dir.WxFile("pack/c.nes")));
    EXPECT_EQ(result, 0);
}

TEST_F(DesktopHabitsTest, SaveAsRefusesLevelsThatDoNotFitBeforeAskingForAName)
{
    const wxString original = MakeRom("a.nes");
    RomOffsets small = kOriginalOffsets;
    // Leaves a range 40 bytes past its start as the end, while the demo levels need more. The
    // ASSERT_GT below checks that premise, so a smaller demo would be noticed here and not as a
    // missing message.
    small.levelStop = small.levelStart + 40;
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(original), AcceptOffsets(small));
    ASSERT_TRUE(m_app.IsRomLoaded());
    ASSERT_GT(m_app.StreamBits(), m_app.CapacityBits());
    // Built from the app's own figures through the same function, so the test does not depend on
    // how many bits the demo levels take.
    const wxString message = SaveFailureText(
        {SaveStatus::TooLarge, m_app.StreamBits(), m_app.CapacityBits(), 0});
    // The error box is the one dialog expected. A selector coming up before it would fail the
    // test, which is how the order in the test's name is checked.
    wxTEST_DIALOG(EXPECT_EQ(m_app.SaveRomAs(), 1),
                  ExpectMessageBox(message, "Cannot Save", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_EQ(m_app.RomPath(), original);
}

TEST_F(DesktopHabitsTest, TheFirstSaveKeepsABackupAndTheSecondLeavesItAlone)
{
    const wxString rom = MakeRom("a.nes");
    const wxString backup = rom + ".bak";
    WriteBytes(backup, Bytes{1, 2, 3});  // an older backup is replaced
    const Bytes before = ReadBytes(rom);
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_EQ(ReadBytes(backup), before);
    // Comparing bytes alone could not tell an untouched backup from one written again with the
    // same contents, so the file's identity is kept as well.
    FileIdentity first;
    int error = 0;
    ASSERT_TRUE(IdentifyFile(PathBytes(backup), first, error));

    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(1, 5, 5));
    ASSERT_EQ(m_app.SaveRom(), 0);
    FileIdentity second;
    ASSERT_TRUE(IdentifyFile(PathBytes(backup), second, error));
    EXPECT_EQ(first, second) << "the second save does not touch the backup";
    EXPECT_EQ(ReadBytes(backup), before);

    // A new load starts a new backup: the bytes of the last save.
    const Bytes saved = ReadBytes(rom);
    // Nothing is unsaved after the second save, so this load meets no question. It is the load,
    // not the number of saves, that makes the next save write a backup again.
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 5, 5));
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_EQ(ReadBytes(backup), saved);
}

// A backup that fails must not stop the save silently or be skipped silently. No leaves ROM and
// edits as they were, Yes saves without the backup, and the preference removes both backup and
// question.
TEST_F(DesktopHabitsTest, ABackupThatCannotBeWrittenIsAskedAboutAndCanBeTurnedOff)
{
    const wxString rom = MakeRom("a.nes");
    const wxString backup = rom + ".bak";
    ASSERT_TRUE(wxFileName::Mkdir(backup, wxS_DIR_DEFAULT));  // no file can go there
    const Bytes before = ReadBytes(rom);
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
    const wxString question = "The backup " + backup + " could not be written.\n"
                              + ReasonText(EISDIR) + "\nSave without a backup?";
    // Starts as success, the opposite of what the refused save must return.
    int result = 0;
    wxTEST_DIALOG(result = m_app.SaveRom(),
                  ExpectMessageBox(question, "Backup", wxYES_NO | wxICON_WARNING, wxID_NO));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(ReadBytes(rom), before);

    // The same question again: the No given before was for that one save and has not been
    // remembered.
    wxTEST_DIALOG(result = m_app.SaveRom(),
                  ExpectMessageBox(question, "Backup", wxYES_NO | wxICON_WARNING, wxID_YES));
    EXPECT_EQ(result, 0);
    EXPECT_NE(ReadBytes(rom), before);

    // Switched off in the preferences: no backup, no question.
    const wxString other = MakeRom("b.nes");
    wxTEST_DIALOG(ChooseMenuItem(TheMainFrame(), wxID_PREFERENCES),
                  AnswerPreferences([](PreferencesDialog* dialog) {
                      EXPECT_TRUE(dialog->m_backupCheck->GetValue());
                      dialog->m_backupCheck->SetValue(false);
                  }));
    EXPECT_FALSE(m_app.AppSettings().BackupEnabled());
    // Nothing stands in the way of a backup beside this ROM, so its absence below shows that none
    // was made, not that one failed.
    Load(other);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(0, 5, 5));
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_FALSE(wxFileExists(other + ".bak"));
}

TEST_F(DesktopHabitsTest, OpenRecentListsAndOpensRomsInOrderAcrossARestart)
{
    const wxString a = MakeRom("a.nes");
    const wxString b = MakeRom("b & c.nes");
    const wxString c = MakeRom("c.nes");
    Load(a);
    Load(b);
    Load(c);
    // The list is read back from the file, so the menu below shows what was stored and not what
    // was still in memory.
    Restart();

    MainFrame* frame = TheMainFrame();
    wxMenu* recent = frame->RecentMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 3u);
    // The newest comes first, so loading a, b, c gives c, b, a. The single & marks the digit as
    // the key for the entry, and an & in a file name is doubled, or the menu would take it for
    // another such mark.
    const wxString expected[] = {"&1 " + c, "&2 " + m_dir.WxFile("b && c.nes"), "&3 " + a};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recent->FindItemByPosition(i)->GetItemLabel(), expected[i]);
        // An entry's id is the first id plus its position from 0. Choosing the third entry
        // therefore means ID_RECENT_FIRST + 2.
        EXPECT_EQ(recent->FindItemByPosition(i)->GetId(), MainFrame::ID_RECENT_FIRST + int(i));
    }

    // The third entry opens a, which becomes the first.
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_RECENT_FIRST + 2), AcceptOffsets());
    EXPECT_EQ(m_app.RomPath(), a);
    // Opening an entry moves it to the front and keeps the order of the rest: c, b, a becomes a,
    // c, b.
    EXPECT_EQ(m_app.AppSettings().RecentFiles(), (std::vector<wxString>{a, c, b}));

    // A ROM that is gone is taken off the list when chosen.
    ASSERT_TRUE(wxRemoveFile(c));
    // After the move c is second, so its id is ID_RECENT_FIRST + 1.
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_RECENT_FIRST + 1),
                  ExpectMessageBox(c + "\n\nThe file no longer exists. It was removed from the "
                                       "recent files.",
                                   "Open Recent", wxOK | wxICON_WARNING, wxID_OK));
    EXPECT_EQ(m_app.RomPath(), a);
    ASSERT_EQ(recent->GetMenuItemCount(), 2u);
    EXPECT_EQ(recent->FindItemByPosition(1)->GetItemLabel(), "&2 " + m_dir.WxFile("b && c.nes"));
    Restart();
    // Read from the file once more: the entry was taken off the stored list as well as off the
    // menu.
    EXPECT_EQ(m_app.AppSettings().RecentFiles(), (std::vector<wxString>{a, b}));
}

TEST_F(DesktopHabitsTest, OpenRecentSaysWhatAnEntryHasBecomeAndShowsAPathAsItIs)
{
    // A tab in a name: the menu shows it, not a shortcut made of the rest.
    const wxString tabbed = MakeRom("tab\there.nes");
    MainFrame* frame = TheMainFrame();
    // The entry is put into the settings directly, without loading the file, so the frame has to
    // be told to show the list again.
    m_app.AppSettings().AddRecentFile(tabbed);
    frame->ShowRecentFiles();
    wxMenu* recent = frame->RecentMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 1u);
    // wxWidgets takes what follows a tab in a menu label as a shortcut. The label therefore holds
    // U+2409, the visible symbol for a tab, while the stored path keeps the real one, as opening
    // it shows.
    EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabel(),
              "&1 " + m_dir.WxFile("tab") + wxUniChar(0x2409) + "here.nes");
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_RECENT_FIRST), AcceptOffsets());
    EXPECT_EQ(m_app.RomPath(), tabbed) << "the entry opens the file of that name";

    // Names that no longer hold a file: each said for what it is.
    const std::string folder = m_dir.File("folder.nes");
    const std::string pipe = m_dir.File("pipe.nes");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Opening a FIFO to read waits until something opens it to write, so the kind has to be found
    // without such an open, or the test would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        wxString path;
        const char* text;
    } cases[] = {
        {wxString::FromUTF8(folder), "This is now a folder, not a ROM file."},
        {wxString::FromUTF8(pipe), "This is now a named pipe (FIFO), not a ROM file."},
        {"/dev/null", "This is now a device, not a ROM file."},
        {m_dir.WxFile("gone.nes"), "The file no longer exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A newly added path goes to the front, so each round can choose the first entry. Once it
        // is removed, only the tabbed name is left, and the next round starts from the same list.
        m_app.AppSettings().AddRecentFile(c.path);
        frame->ShowRecentFiles();
        wxTEST_DIALOG(
            ChooseMenuItem(frame, MainFrame::ID_RECENT_FIRST),
            ExpectMessageBox(c.path + "\n\n" + c.text + " It was removed from the recent files.",
                             "Open Recent", wxOK | wxICON_WARNING, wxID_OK));
        EXPECT_EQ(m_app.AppSettings().RecentFiles(), std::vector<wxString>{tabbed});
    }
    // None of the entries refused above has replaced the ROM that was open.
    EXPECT_EQ(m_app.RomPath(), tabbed);
}

// Gives load, import and export folders to remember and a window a place, then rereads the
// settings. First the stored values are checked, then their effect on new selectors and on a new
// window.
TEST_F(DesktopHabitsTest, FoldersAndTheWindowsPlaceSurviveARestart)
{
    const wxString rom = MakeRom("roms/a.nes");
    const wxString levels = m_dir.WxFile("levels");
    ASSERT_TRUE(wxFileName::Mkdir(levels, wxS_DIR_DEFAULT));
    const wxString romFolder = m_dir.WxFile("roms");
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(rom), AcceptOffsets());
    ASSERT_TRUE(m_app.IsRomLoaded());
    // The export comes first because the import on the next line reads the file it writes. ROMs
    // and levels lie in different folders, so a folder stored under the wrong kind would show.
    wxTEST_DIALOG(m_app.ExportLevel(), ExpectFileSelector(levels + "/one.pitmaze"));
    wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(levels + "/one.pitmaze"));
    // The import changed the levels. With the history started anew, the later load meets just the
    // selector and the offsets dialog it expects.
    m_app.StartHistory();
    m_app.SelectKind(6);  // as a click on the picker does

    // A window of our own, placed, remembered as closing does, and gone.
    {
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        // A window manager may carry out a move later than the call, so the position is waited
        // for. Remembering it at once could store the old one.
        frame->Move(210, 130);
        ASSERT_TRUE(PumpUntil([frame] { return frame->GetPosition() == wxPoint(210, 130); }))
            << "the window did not move to 210, 130";
        frame->RememberWindowPlace();
        // Destroy puts off the deletion of a top-level window until events are handled. The wait
        // looks the pointer up in the list of windows without following it, as the frame may be
        // gone by then.
        frame->Destroy();
        ASSERT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
            << "the destroyed window was not deleted";
    }

    Restart();
    const Settings& settings = m_app.AppSettings();
    EXPECT_EQ(settings.Window().x, 210);
    EXPECT_EQ(settings.Window().y, 130);
    EXPECT_EQ(settings.LastFolder(Folder::Load), romFolder);
    EXPECT_EQ(settings.LastFolder(Folder::Import), levels);
    EXPECT_EQ(settings.LastFolder(Folder::Export), levels);

    // Each selector starts in its own folder.
    wxTEST_DIALOG(m_app.LoadRom(), ExpectSelectorIn(romFolder, rom), AcceptOffsets());
    wxTEST_DIALOG(m_app.ImportLevel(), ExpectSelectorIn(levels, levels + "/one.pitmaze"));
    // The second import has changed the levels again.
    m_app.StartHistory();

    // A new window comes up where the last one was, with the kind chosen
    // last.
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition,
                                     wxDefaultSize);
    // Checked before Show: the kind is in place once the frame is constructed.
    EXPECT_EQ(frame->CurrentKind(), 6);
    frame->Show();
    EXPECT_TRUE(PumpUntil([frame] { return frame->GetPosition() == wxPoint(210, 130); }))
        << frame->GetPosition().x << ", " << frame->GetPosition().y;
    frame->Destroy();
    EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
        << "the destroyed window was not deleted";
}

// Sets tool, zoom, the three views and a size in one window, then looks for them twice after the
// restart, in the settings and in a second window.
TEST_F(DesktopHabitsTest, TheToolTheViewsAndTheWindowsSizeSurviveARestart)
{
    // Gives Zoom In a known start, so that one step up must store 32, whatever the size of the
    // screen the test runs on.
    m_app.AppSettings().SetZoom(16);  // chosen, not the screen's
    {
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        ChooseMenuItem(frame, MainFrame::ID_TOOL_FILL);
        ChooseMenuItem(frame, MainFrame::ID_ZOOM_IN);
        frame->ShowGrid(true);
        frame->ShowRowCosts(true);
        frame->ShowOverview(true);
        // Showing the panels at 32 pixels a cell widened the window as far
        // as the screen allows; a size of the user's own, on the screen.
        const wxSize larger = frame->GetMinSize() + wxSize(120, 80);
        // Measured from the minimum size, so the request cannot be raised to that minimum and the
        // exact size can be waited for.
        frame->SetSize(larger);
        ASSERT_TRUE(PumpUntil([frame, larger] { return frame->GetSize() == larger; }))
            << "the window did not take the size " << larger.x << " x " << larger.y;
        frame->RememberWindowPlace();
        frame->Destroy();
        ASSERT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
            << "the destroyed window was not deleted";
    }

    Restart();
    const Settings& settings = m_app.AppSettings();
    // The tool is stored by its name, while the canvas below gives the enum value.
    EXPECT_EQ(settings.LastTool(), "Fill");
    EXPECT_EQ(settings.Zoom(), 32);
    EXPECT_TRUE(settings.GridShown());
    EXPECT_TRUE(settings.RowCostsShown());
    EXPECT_TRUE(settings.OverviewShown());

    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition,
                                     wxDefaultSize);
    frame->Show();
    EXPECT_EQ(frame->Canvas()->Tool(), EditTool::Fill);
    // The settings count pixels a cell and the frame counts steps of 16 pixels, so the stored 32
    // comes back as 2.
    EXPECT_EQ(frame->Zoom(), 2);
    EXPECT_TRUE(frame->IsGridShown());
    EXPECT_TRUE(frame->AreRowCostsShown());
    EXPECT_TRUE(frame->IsOverviewShown());
    // Taken from the settings, since the size asked for was local to the block above. The new
    // window must agree with what was stored.
    const wxSize stored(settings.Window().width, settings.Window().height);
    EXPECT_TRUE(PumpUntil([frame, stored] { return frame->GetSize() == stored; }))
        << frame->GetSize().x << " x " << frame->GetSize().y;
    frame->Destroy();
    EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
        << "the destroyed window was not deleted";
}

// The first half reads the settings file as text, to pin down its entries. The second half stores
// places that cannot be used as they are and looks at where the window comes up.
TEST_F(DesktopHabitsTest, TheWindowsPlaceIsKeptUnderTheSettingsOwnNamesAndComesBackOnScreen)
{
    // Remembered as closing does: the settings file's own entries, none of
    // the toolkit's.
    {
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        frame->SetSize(wxRect(150, 90, 700, 560));
        ASSERT_TRUE(PumpUntil([frame] { return frame->GetRect() == wxRect(150, 90, 700, 560); }));
        frame->RememberWindowPlace();
        // Moved again and destroyed without being closed: nothing stored.
        frame->Move(400, 300);
        // The result is not checked. The move needs a chance to take effect, but the test is about
        // Destroy storing nothing, with or without it.
        PumpUntil([frame] { return frame->GetPosition() == wxPoint(400, 300); });
        frame->Destroy();
        PumpEventsFor(50);
    }
    const std::string text = ReadText(std::string(m_settingsPath.utf8_str()));
    // One unbroken piece of text, so the order of the entries and the lack of others between them
    // are checked along with the values.
    EXPECT_NE(text.find("[Window]\nX=150\nY=90\nWidth=700\nHeight=560\nMaximised=0\n"),
              std::string::npos)
        << text;
    // The search minds case and spelling: "Maximized" does not match the file's own "Maximised",
    // nor does "x=" match "X=".
    for (const char* foreign : {"Persistent_Options", "Iconized", "decor", "Maximized", "x="})
        EXPECT_EQ(text.find(foreign), std::string::npos) << foreign << " in\n" << text;
    Restart();
    // Still 150 and not 400, so the later move was not stored.
    EXPECT_EQ(m_app.AppSettings().Window().x, 150);

    // Places that a screen no longer shows, or that hide the title bar: the
    // window comes back where its title bar can be reached.
    const std::vector<wxRect> screens = ScreenAreas();
    ASSERT_FALSE(screens.empty());
    // The first lies far beyond the lower right. The second ends at -460 + 500 = 40 and -380 + 400
    // = 20, so a small corner shows but the title bar does not. The third has a usable x but lies
    // wholly above the screen.
    for (const wxRect& stored : {wxRect(6000, 5000, 500, 400), wxRect(-460, -380, 500, 400),
                                 wxRect(100, -2000, 500, 400)}) {
        SCOPED_TRACE(wxString::Format("%d, %d", stored.x, stored.y).ToStdString());
        Settings::WindowPlace place;
        place.x = stored.x;
        place.y = stored.y;
        place.width = stored.width;
        place.height = stored.height;
        // Has to be set before the frame is made, as the new window takes its place from the
        // settings.
        m_app.AppSettings().SetWindow(place);
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        PumpEventsFor(50);
        const wxRect shown = frame->GetRect();
        // A point 32 to the right and 8 down from the window's corner stands for the title bar: it
        // must lie on a display, or the window could not be dragged.
        EXPECT_NE(wxDisplay::GetFromPoint(shown.GetTopLeft() + wxPoint(32, 8)),
                  wxNOT_FOUND)
            << shown.x << ", " << shown.y;
        // Placing a rectangle that is already well placed must change nothing, so an unchanged
        // result says that the window came up at a place the function accepts.
        EXPECT_EQ(PlaceOnScreens(shown, screens), shown) << shown.x << ", " << shown.y;
        frame->Destroy();
        PumpEventsFor(50);
    }
}

TEST_F(DesktopHabitsTest, AWindowLargerThanTheScreenIsFittedToIt)
{
    // Sizes no screen has, as a hand-edited file may hold them.
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(m_settingsPath).GetPath(), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    // Written by hand before Restart, which is when the file is read. The position itself is
    // usable, so just the size needs fitting.
    WriteText(std::string(m_settingsPath.utf8_str()),
              "[Window]\nX=40\nY=30\nWidth=1000000\nHeight=1000000\nMaximised=0\n");
    Restart();
    MainFrame* frame =
        new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
    frame->Show();
    PumpEventsFor(50);
    // The window may have come up on any of several displays, so it is measured against the one it
    // is on. The result is checked before the cast, since wxNOT_FOUND is negative.
    const int display = wxDisplay::GetFromWindow(frame);
    ASSERT_NE(display, wxNOT_FOUND);
    // The client area leaves out panels and docks of the desktop, so fitting the full screen would
    // not be enough.
    const wxRect screen = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const wxRect shown = frame->GetRect();
    EXPECT_TRUE(screen.Contains(shown))
        << shown.x << ", " << shown.y << ", " << shown.width << " x " << shown.height
        << " on a screen of " << screen.width << " x " << screen.height;
    frame->Destroy();
    EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
        << "the destroyed window was not deleted";
}

TEST_F(DesktopHabitsTest, ASettingsFileTooLargeToReadIsLeftAloneAndTheStatusBarSaysSo)
{
    // Valid settings followed by one comment line of 2 MiB, 2,097,152 semicolons: it is the size
    // and not the contents that makes the file unreadable.
    const std::string large = "[View]\nGrid=1\n" + std::string(2 * 1024 * 1024, ';') + "\n";
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(m_settingsPath).GetPath(), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    WriteText(std::string(m_settingsPath.utf8_str()), large);
    Restart();
    PumpEventsFor(50);
    const wxString said = TheMainFrame()->GetStatusBar()->GetStatusText(MainFrame::STATUS_BUDGET);
    EXPECT_EQ(said, "Settings will not be kept: the settings file is too large");
    // Changes of this run are not written into it.
    m_app.AppSettings().SetGridShown(true);
    // Two ordinary changes, either of which would normally be stored. The file must stay as it is,
    // since writing it from settings that were never read would lose what it holds.
    m_app.AppSettings().SetZoom(48);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts on a failure, over two
    // million characters each.
    EXPECT_TRUE(ReadText(std::string(m_settingsPath.utf8_str())) == large) << "rewritten";
}

// A save finds the file changed by someone else. Reload followed by No must leave editor and file
// alone, and Reload followed by Yes must take the file's levels. Both return 1, since neither has
// saved anything.
TEST_F(DesktopHabitsTest, TheChangedOnDiskQuestionsReloadReloadsAfterAConfirmation)
{
    const wxString rom = MakeRom("a.nes");
    Load(rom);
    TheMainFrame()->GoToLevel(4, false);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(4, 5, 5));

    // Another program saves other levels into the file.
    LevelSet theirs = m_app.Levels();
    // Turns a 2 into a 3 and anything else into a 2, so the cell differs from the editor's
    // whatever it held before.
    theirs.levels[4].Cell(9, 9) = theirs.levels[4].Cell(9, 9) == 2 ? 3 : 2;
    // Writes the file without going through m_app, so what the app remembers of the file is out of
    // date, as after a save by another program.
    ASSERT_EQ(SaveRomLevels(rom, kOriginalOffsets.levelStart, LevelRangeSize(kOriginalOffsets),
                            theirs)
                  .status,
              SaveStatus::Saved);
    // Read after the foreign save: neither answer below may write over it.
    const Bytes onDisk = ReadBytes(rom);

    // Reload, then No at the confirmation: nothing happens.
    int result = 0;
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_YES),
                  ExpectMessageBox(kReloadQuestion, "Reload", wxYES_NO | wxICON_WARNING, wxID_NO));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(ReadBytes(rom), onDisk);

    // Reload, Yes: the file's levels, nothing unsaved, the same level shown.
    wxTEST_DIALOG(result = m_app.SaveRom(), ExpectChangedOnDisk(wxID_YES),
                  ExpectMessageBox(kReloadQuestion, "Reload", wxYES_NO | wxICON_WARNING, wxID_YES));
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), theirs));
    EXPECT_EQ(ReadBytes(rom), onDisk);
    // The level that was shown before the reload, not the first one.
    EXPECT_EQ(TheMainFrame()->CurrentLevel(), 4);
    EXPECT_EQ(m_app.SaveRom(), 0) << "the file as reloaded is the one remembered";
}

// Checks the three cases of the offer: an unchanged file, a changed file with edits pending, and a
// changed file without edits. Only the last shows the bar, and its button must reload without any
// further question.
TEST_F(DesktopHabitsTest, AnInfoBarOffersToReloadAChangedRomWithoutUnsavedEdits)
{
    const wxString rom = MakeRom("a.nes");
    Load(rom);
    MainFrame* frame = TheMainFrame();
    // The load has just remembered the file, so this also shows that asking does not by itself
    // bring up the bar.
    frame->OfferReloadIfChanged();
    EXPECT_FALSE(frame->InfoBar()->IsShown()) << "nothing changed yet";

    LevelSet theirs = m_app.Levels();
    theirs.levels[0].Cell(9, 9) = theirs.levels[0].Cell(9, 9) == 2 ? 3 : 2;
    ASSERT_EQ(SaveRomLevels(rom, kOriginalOffsets.levelStart, LevelRangeSize(kOriginalOffsets),
                            theirs)
                  .status,
              SaveStatus::Saved);

    // With unsaved edits the bar stays away: the save's question decides.
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(1, 5, 5));
    frame->OfferReloadIfChanged();
    EXPECT_FALSE(frame->InfoBar()->IsShown());
    // Takes back the one edit, which makes the document unmodified again. The file on disk still
    // differs, so now the bar may come.
    m_app.Undo();
    ASSERT_FALSE(m_app.IsModified());

    // Activating the window shows it; its button reloads.
    wxActivateEvent activate(wxEVT_ACTIVATE, true);
    // The event is made by hand, so the test does not depend on whether the window manager gives
    // this window the focus.
    frame->ProcessWindowEvent(activate);
    ASSERT_TRUE(PumpUntil([frame] { return frame->InfoBar()->IsShown(); }));
    const wxRect panel = frame->Panel()->GetRect();
    const wxRect bar = frame->InfoBar()->GetRect();
    EXPECT_LE(bar.GetBottom(), panel.GetTop()) << "the bar sits above the panel";

    // Built with the button's id and sent to the bar, from which command events travel up to the
    // parent windows if not handled there.
    wxCommandEvent press(wxEVT_BUTTON, MainFrame::ID_RELOAD_CHANGED);
    press.SetEventObject(frame->InfoBar());
    frame->InfoBar()->ProcessWindowEvent(press);
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), theirs));
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_TRUE(PumpUntil([frame] { return !frame->InfoBar()->IsShown(); }));
    // The reload must have remembered the file's new state, or the same change would be offered at
    // every activation.
    frame->OfferReloadIfChanged();
    EXPECT_FALSE(frame->InfoBar()->IsShown()) << "the file as reloaded is not offered again";
}

class EmulatorTest : public DesktopHabitsTest
{
protected:
    // A stand-in emulator: writes its arguments, one a line, to "record"
    // beside itself, and copies the ROM it was given (its last argument,
    // after "--rom=") to "record.rom".
    wxString MakeStandIn()
    {
        const std::string script = m_dir.File("stand in.sh");
        // The empty loop leaves the last argument in `last`, and ${last#--rom=} cuts off the
        // prefix. The record is written under another name and renamed after the copy, so once
        // "record" exists, both files are complete. Without `set -e` the rename also runs when cp
        // fails. The space in the script's name makes the commands quote it.
        WriteText(script,
                  "#!/bin/sh\n"
                  "out=\"$(dirname \"$0\")/record\"\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                  "for last in \"$@\"; do :; done\n"
                  "cp \"${last#--rom=}\" \"$out.rom\"\n"
                  "mv \"$out.part\" \"$out\"\n");
        EXPECT_EQ(chmod(script.c_str(), 0755), 0);
        return wxString::FromUTF8(script);
    }
};

TEST_F(EmulatorTest, F5RunsTheEmulatorOnACopyWithTheEditedLevelsAndNoShell)
{
    const wxString rom = MakeRom("a.nes");
    const Bytes before = ReadBytes(rom);
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(6, 5, 5));
    const LevelSet edited = m_app.Levels();

    const std::string pwned = m_dir.File("pwned");
    // Each argument holds something a shell would act on: a semicolon, a command substitution and
    // a variable. They must reach the program as written, with the quotes gone and %f replaced by
    // the path of the copy.
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "' --flag \"a;b\" '$(touch "
                                           + wxString::FromUTF8(pwned) + ")' $HOME --rom=%f");
    wxCommandEvent f5(wxEVT_MENU, MainFrame::ID_TEST_EMULATOR);
    TheMainFrame()->ProcessWindowEvent(f5);
    const std::string record = m_dir.File("record");
    ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000));

    const std::string lines = ReadText(record);
    const size_t rom_at = lines.find("--rom=");
    ASSERT_NE(rom_at, std::string::npos) << lines;
    // Skips the 6 characters of "--rom=" and drops the line break at the end. For "--rom=/t/a.nes"
    // plus its line break, 15 characters from position 0, that is 15 - 7 = 8 characters from
    // position 6: "/t/a.nes".
    const std::string copy = lines.substr(rom_at + 6, lines.size() - rom_at - 7);
    EXPECT_EQ(lines, "--flag\na;b\n$(touch " + pwned + ")\n$HOME\n--rom=" + copy + "\n");
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(pwned))) << "no shell ran the command";
    EXPECT_NE(copy, PathBytes(rom));
    // The copy lies elsewhere but keeps the ROM's file name.
    EXPECT_EQ(wxFileName(wxString::FromUTF8(copy)).GetFullName(), "a.nes");

    // The bytes the emulator saw are those a save would have written, although no save took place.
    EXPECT_EQ(ReadBytes(m_dir.File("record.rom")), SavedBytes(before, edited));
    EXPECT_EQ(ReadBytes(rom), before) << "the ROM itself is not written";
    // A test run is not a save, so the edits still count as unsaved.
    EXPECT_TRUE(m_app.IsModified());
}

// The children of this process that have ended and not been collected.
std::vector<long> ZombieChildren()
{
    std::vector<long> zombies;
    wxDir proc("/proc");
    wxString name;
    for (bool more = proc.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
         more = proc.GetNext(&name)) {
        long pid = 0;
        // /proc also holds folders that are not processes. Names that are not whole numbers fail
        // the conversion and are passed over.
        if (!name.ToLong(&pid))
            continue;
        // "PID (NAME) STATE PPID ...": the name may hold spaces and ")".
        const std::string stat = ReadText("/proc/" + name.ToStdString() + "/stat");
        // The search runs from the end because the name may hold a ")" itself. In "42 (a) b) Z 7
        // 1" the last one is followed by a space, the state at + 2 and the parent at + 4, which
        // gives Z and 7.
        const size_t close = stat.rfind(')');
        // Covers a text that is empty or cut short, as a process may end between the listing and
        // the reading, and keeps the two reads below inside it.
        if (close == std::string::npos || close + 4 >= stat.size())
            continue;
        const char state = stat[close + 2];
        const long parent = std::strtol(stat.c_str() + close + 4, nullptr, 10);
        if (state == 'Z' && parent == static_cast<long>(getpid()))
            zombies.push_back(pid);
    }
    return zombies;
}

TEST_F(EmulatorTest, AnEmulatorThatEndsIsCollectedAtOnce)
{
    Load(MakeRom("a.nes"));
    // Other tests in this process may have left ended children. They are noted first, so that just
    // those which appear later count.
    const std::vector<long> before = ZombieChildren();  // not this test's
    // True when each zombie found now was there before. Asking for an empty list instead would
    // blame this test for the children of others.
    const auto onlyThoseBefore = [&before] {
        const std::vector<long> now = ZombieChildren();
        return std::all_of(now.begin(), now.end(), [&before](long pid) {
            return std::find(before.begin(), before.end(), pid) != before.end();
        });
    };
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "'");
    m_app.TestInEmulator();
    const std::string record = m_dir.File("record");
    ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000));
    // The stand-in ends right after writing; the editor's event loop
    // collects it without another start.
    EXPECT_TRUE(PumpUntil(onlyThoseBefore, 10000)) << "an ended emulator was not collected";
}

// The copy that the stand-in emulator was given, from its record.
std::string CopyOfRecord(const std::string& record)
{
    const std::string lines = ReadText(record);
    const size_t at = lines.rfind("--rom=");
    // Without the prefix, or with nothing behind it, the result is empty. The length check also
    // keeps the subtraction below from going under zero: "--rom=" alone has 6 characters, fewer
    // than 0 + 7.
    if (at == std::string::npos || lines.size() < at + 7)
        return std::string();
    return lines.substr(at + 6, lines.size() - at - 7);
}

// Runs the emulator three times: as usual, after its folder was deleted, and with a link in the
// copy's place. Each run reports where its copy was, so the next step knows what to disturb.
TEST_F(EmulatorTest, ACopyFolderThatHasGoneIsMadeAgainAndALinkAtTheCopyIsNotWrittenThrough)
{
    const wxString rom = MakeRom("a.nes");
    const Bytes before = ReadBytes(rom);
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 4, 4));
    const Bytes expected = SavedBytes(before, m_app.Levels());
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "' --rom=%f");
    const std::string record = m_dir.File("record");
    // F5 as the user presses it; the copy it was given, then the record
    // taken away for the next run.
    const auto runEmulator = [&record, this](std::string& copy) {
        (void)std::remove(record.c_str());
        (void)std::remove(m_dir.File("record.rom").c_str());
        SendKey(TheMainFrame(), WXK_F5);
        // Both files of the previous run are removed before F5 is pressed, or this wait would end
        // at once on the old record.
        ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000))
            << "the emulator did not start";
        // Handed back through the reference because ASSERT needs a function returning void. The
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE, so a failed run ends the test.
        copy = CopyOfRecord(record);
        ASSERT_FALSE(copy.empty());
    };
    // lstat does not follow links, so a link to a folder does not pass. The mask 07777 takes in
    // the setuid, setgid and sticky bits, so the mode must be exactly 0700, and the owner must be
    // the user running the test.
    const auto isPrivateFolder = [](const std::string& path) {
        struct stat info;
        return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)
            && (info.st_mode & 07777) == 0700 && info.st_uid == geteuid();
    };

    std::string copy;
    ASSERT_NO_FATAL_FAILURE(runEmulator(copy));
    const std::string folder = PathBytes(wxFileName(wxString::FromUTF8(copy)).GetPath());
    EXPECT_TRUE(isPrivateFolder(folder));

    // The folder removed under the editor (by the emulator, by a cleaner).
    std::error_code removed;
    // With an error_code a failure is reported by the ASSERT below and not thrown as an exception.
    std::filesystem::remove_all(folder, removed);
    ASSERT_FALSE(removed);
    ASSERT_NO_FATAL_FAILURE(runEmulator(copy));
    // Not compared with the first folder, since the new one may have another name. What counts is
    // that it is private again.
    const std::string again = PathBytes(wxFileName(wxString::FromUTF8(copy)).GetPath());
    EXPECT_TRUE(isPrivateFolder(again)) << again;
    EXPECT_EQ(ReadBytes(m_dir.File("record.rom")), expected);

    // A link planted where the copy goes: the file it leads to stays.
    const std::string notes = m_dir.File("notes.txt");
    WriteText(notes, "my notes\n");
    // symlink fails when the name is taken, so the earlier copy has to go first.
    ASSERT_EQ(std::remove(copy.c_str()), 0);
    ASSERT_EQ(symlink(notes.c_str(), copy.c_str()), 0);
    std::string third;
    ASSERT_NO_FATAL_FAILURE(runEmulator(third));
    // While the folder stays, the copy keeps its path from run to run, which is what made it
    // possible to put the link in the right place.
    EXPECT_EQ(third, copy);
    EXPECT_EQ(ReadText(notes), "my notes\n") << "the copy was written through the link";
    struct stat info;
    // lstat looks at the name itself, so a regular file here means that the link was replaced and
    // not followed.
    ASSERT_EQ(lstat(copy.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadBytes(copy), expected);
    EXPECT_EQ(ReadBytes(rom), before);
    EXPECT_TRUE(m_app.IsModified());
}

// The first run finds out where the copy goes, and a folder is then put there. The message must
// speak of the copy and say that the ROM is unchanged, not report a failed save.
TEST_F(EmulatorTest, ACopyThatCannotBeWrittenIsToldAsTheCopysFailure)
{
    Load(MakeRom("a.nes"));
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 4, 4));
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "' --rom=%f");
    const std::string record = m_dir.File("record");
    m_app.TestInEmulator();
    ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000));
    const std::string copy = CopyOfRecord(record);
    ASSERT_FALSE(copy.empty());

    // A folder in the copy's place: the copy cannot be written.
    ASSERT_EQ(std::remove(copy.c_str()), 0);
    // An empty folder: writing a file over it fails with EISDIR, and the rmdir at the end can take
    // it away again.
    ASSERT_EQ(mkdir(copy.c_str(), 0700), 0);
    wxTEST_DIALOG(m_app.TestInEmulator(),
                  ExpectMessageBox("Unable to write the copy for the emulator "
                                       + wxString::FromUTF8(copy) + ".\n" + ReasonText(EISDIR)
                                       + "\nThe ROM is unchanged; the changes are kept in the "
                                         "editor.",
                                   "Test in Emulator", wxOK | wxICON_ERROR, wxID_OK));
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(rmdir(copy.c_str()), 0);  // the editor's folder as it was for the next tests
}

// The other half of the next test, run by it as a child process: an editor
// that has given the emulator its copy and is then killed.
TEST_F(EmulatorTest, ChildEditorHoldingACopy)
{
    // Set by the parent alone. In an ordinary run of all the tests it is missing and the test is
    // skipped, as it would otherwise wait for ever.
    const char* const report = std::getenv("PITMAZE_TEST_COPY_REPORT");
    if (report == nullptr)
        GTEST_SKIP() << "run as a child by LeftoverCopiesOfAKilledEditorAreRemovedAtTheNextStart";
    Load(MakeRom("a.nes"));
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "' --rom=%f");
    m_app.TestInEmulator();
    const std::string record = m_dir.File("record");
    ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000));
    // Renamed into place once written, so the parent, which waits for the name to appear, never
    // reads half a path.
    WriteText(std::string(report) + ".part", CopyOfRecord(record));
    ASSERT_EQ(std::rename((std::string(report) + ".part").c_str(), report), 0);
    // pause returns after a signal handler has run, hence the loop. The test does not end by
    // itself, so neither TearDown nor the app's normal exit can clean up the copy.
    for (;;)
        pause();  // until killed
}

// Runs this test program as a child with `filter`, the temporary folder
// `temporary` and `more` in its environment; its process number.
pid_t StartThisProgram(const std::string& filter, const std::string& temporary,
                       const std::vector<std::string>& more = {})
{
    char self[4096];
    // readlink does not end the text with a zero, so one byte is kept free for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return -1;
    self[length] = '\0';
    std::vector<std::string> texts = {self, "--gtest_filter=" + filter};
    std::vector<std::string> environment = {"TMPDIR=" + temporary};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // The inherited TMPDIR is left out, so the child sees one value and not two under the same
        // name. The rest is passed on, as the child needs things like the display.
        if (std::strncmp(*variable, "TMPDIR=", 7) != 0)
            environment.emplace_back(*variable);
    }
    environment.insert(environment.end(), more.begin(), more.end());
    // These hold pointers into the strings of `texts` and `environment`, so neither vector may
    // change from here until the spawn. Both lists end with a null pointer, as the call requires.
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns an error number and not -1, so anything but 0 is a failure and gives -1
    // to the caller.
    return posix_spawn(&pid, self, nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

// A start of the editor (this program, running no test) that ends by itself.
testing::AssertionResult StartAndEnd(const std::string& temporary)
{
    // The filter matches no test, and gtest counts a run without tests as a success. What remains
    // is the program's normal start and exit, with `temporary` as its temporary folder.
    const pid_t pid = StartThisProgram("NoTest.None", temporary);
    if (pid <= 0)
        return testing::AssertionFailure() << "could not start the editor";
    int status = 0;
    // Waits until the child has ended, so the caller can look at the folder at once. An end by a
    // signal counts as a failure, as does an exit code other than 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return testing::AssertionFailure() << "the editor ended with " << status;
    return testing::AssertionSuccess();
}

// Starts an editor that holds a copy, then starts another twice, once while the first runs and
// once after it was killed. Only the second of these may remove the copy's folder, and it must
// spare the look-alikes beside it.
TEST(LeftoverCopies, LeftoverCopiesOfAKilledEditorAreRemovedAtTheNextStart)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    // A temporary folder of the test's own, so the starts below see these folders and not those of
    // a real editor.
    const std::string temporary = dir.File("tmp");
    ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
    const std::string report = dir.File("copy");
    const pid_t editor = StartThisProgram("EmulatorTest.ChildEditorHoldingACopy", temporary,
                                          {"PITMAZE_TEST_COPY_REPORT=" + report});
    ASSERT_GT(editor, 0);
    // However the test ends, the child does not outlive it.
    struct KillAtEnd {
        pid_t pid;
        // Runs on every way out, a failed ASSERT included. The child waits in an endless loop, so
        // without this it would stay behind.
        ~KillAtEnd()
        {
            int status = 0;
            if (pid > 0 && kill(pid, SIGKILL) == 0)
                (void)waitpid(pid, &status, 0);
        }
    } killAtEnd{editor};
    ASSERT_TRUE(PumpUntil([&report] { return wxFileExists(report); }, 30000))
        << "the child editor made no copy";
    const std::string copy = ReadText(report);
    const std::string folder = PathBytes(wxFileName(wxString::FromUTF8(copy)).GetPath());
    // rfind with position 0 looks at the start alone, so this checks the prefix. The folder's name
    // carries the editor's process number, and the folders made below imitate that form.
    ASSERT_EQ(folder.rfind(temporary + "/pitmaze-" + std::to_string(editor) + "-", 0), 0u)
        << folder;
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(copy)));

    // Beside it: this program's own folder, one of a program of another
    // name, a link of our name and, for root, another user's folder.
    const std::string own = temporary + "/pitmaze-" + std::to_string(getpid()) + "-0123abcd";
    const std::string otherName = temporary + "/pitmaze-notes";
    const std::string target = dir.File("kept");
    // The link and the next folder carry the number of the editor about to be killed. After that
    // their names alone would mark them as leftovers.
    const std::string link = temporary + "/pitmaze-" + std::to_string(editor) + "-aaaaaaaa";
    const std::string others = temporary + "/pitmaze-" + std::to_string(editor) + "-bbbbbbbb";
    for (const std::string& made : {own, otherName, target, others})
        ASSERT_EQ(mkdir(made.c_str(), 0700), 0) << made;
    WriteText(target + "/file", "kept");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // Only root can give a folder to another user. For anyone else that folder stays the user's
    // own and is an ordinary leftover.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    }

    // A start while that editor runs leaves its copy alone.
    EXPECT_TRUE(StartAndEnd(temporary));
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(copy))) << "a running editor's copy was removed";

    // Killed: the next start removes its folder, and only that.
    ASSERT_EQ(kill(editor, SIGKILL), 0);
    int status = 0;
    // An ended child keeps its process number until it is collected. It is collected before the
    // next start, so that the number no longer stands for a process.
    ASSERT_EQ(waitpid(editor, &status, 0), editor);
    // Tells the destructor that nothing is left to kill. The system may give the number to another
    // process from now on.
    killAtEnd.pid = -1;
    // SIGKILL cannot be caught, so the editor had no chance to clean up. This makes sure that the
    // start below has something to remove.
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(folder)));
    EXPECT_TRUE(StartAndEnd(temporary));
    EXPECT_FALSE(wxDirExists(wxString::FromUTF8(folder))) << "the killed editor's copy stays";
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(own)));
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(otherName)));
    // The file behind the link is still there, and the lstat below shows that the link itself
    // stays as well.
    EXPECT_EQ(ReadText(target + "/file"), "kept");
    struct stat info;
    EXPECT_EQ(lstat(link.c_str(), &info), 0);
    // Run as root, the folder belongs to another user and stays. Run as anyone else, it is a
    // leftover of the killed editor and goes.
    EXPECT_EQ(wxDirExists(wxString::FromUTF8(others)), root);
}

// Every message box shown while it lives, shown for real on the screen,
// measured once the toolkit has laid it out and placed it, then closed as
// a user closes it (Cancel, Escape: the answer that keeps things as they
// are).
class MeasureMessages : public wxModalDialogHook, public wxTimer
{
public:
    struct Shown {
        wxString message;
        int width = 0;
        int height = 0;
    };

    MeasureMessages()
    {
        // The toolkit's own calls, through the library the program runs on.
        m_mapped = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
        m_width = reinterpret_cast<int (*)(void*)>(
            dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
        m_height = reinterpret_cast<int (*)(void*)>(
            dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
        m_respond = reinterpret_cast<void (*)(void*, int)>(
            dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        // From here on wxWidgets calls Enter and Exit for each modal dialog. The destructor has to
        // undo it, as the toolkit keeps a pointer to this object.
        Register();
    }
    ~MeasureMessages() override { Unregister(); }

    // dlsym gives null for a function it does not find. Callers check this first, because Notify
    // calls the pointers without looking.
    bool IsOk() const { return m_mapped && m_width && m_height && m_respond; }
    const std::vector<Shown>& Messages() const { return m_shown; }

protected:
    // wxID_NONE lets the dialog appear as usual. Any other value is returned from ShowModal
    // without showing it, so an unexpected kind of dialog is cancelled and cannot block the test.
    int Enter(wxDialog* dialog) override
    {
        m_dialog = dynamic_cast<wxMessageDialog*>(dialog);
        EXPECT_NE(m_dialog, nullptr) << "not a message box: " << dialog->GetTitle();
        // Starts a repeating timer, as the box has no size yet at this point. Its ticks arrive
        // while the dialog runs its own event loop.
        if (m_dialog != nullptr)
            Start(20);
        return m_dialog != nullptr ? wxID_NONE : wxID_CANCEL;
    }
    // Ends the timer however the box was closed, so no tick can reach a dialog that is gone.
    void Exit(wxDialog* WXUNUSED(dialog)) override
    {
        Stop();
        m_dialog = nullptr;
    }

    void Notify() override
    {
        void* const widget = m_dialog != nullptr ? m_dialog->GetHandle() : nullptr;
        // Until GTK has laid the widget out, its width is reported as 1. Returning here leaves the
        // timer running, and the next tick tries again.
        if (widget == nullptr || !m_mapped(widget) || m_width(widget) <= 1)
            return;
        m_shown.push_back({m_dialog->GetMessage(), m_width(widget), m_height(widget)});
        // Stopped before the response, so one box is measured once, even if closing it takes
        // longer than a tick.
        Stop();
        constexpr int kCancelResponse = -6;  // GTK_RESPONSE_CANCEL
        m_respond(widget, kCancelResponse);
    }

private:
    int (*m_mapped)(void*) = nullptr;
    int (*m_width)(void*) = nullptr;
    int (*m_height)(void*) = nullptr;
    void (*m_respond)(void*, int) = nullptr;
    wxMessageDialog* m_dialog = nullptr;
    std::vector<Shown> m_shown;
};

// The messages that show a path, with names of the longest length the
// system takes: each box fits a 1,280 x 1,024 screen with its buttons.
TEST_F(EmulatorTest, EveryMessageWithALongPathFitsTheScreen)
{
    // 251 characters and ".nes" make 255, the longest file name common Linux file systems take.
    // The backup's ".bak" would bring it to 259, so that file cannot be made.
    const std::string longest(251, 'n');
    const wxString rom = MakeRom(longest + ".nes");
    wxTEST_DIALOG(m_app.LoadRomFile(rom), AcceptOffsets());
    ASSERT_EQ(m_app.RomPath(), rom);
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "' --rom=%f");
    // This run finds out where the copy goes, so that a folder can be put there and the next run
    // must fail with a message.
    m_app.TestInEmulator();
    const std::string record = m_dir.File("record");
    ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000));
    const std::string copy = CopyOfRecord(record);
    ASSERT_EQ(std::remove(copy.c_str()), 0);
    ASSERT_EQ(mkdir(copy.c_str(), 0700), 0);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 4, 4));
    const wxString folder = m_dir.WxFile(std::string(255, 'f'));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    m_app.AppSettings().SetBackupEnabled(true);

    std::vector<MeasureMessages::Shown> shown;
    {
        // From here the boxes are really shown, so the hook declared next must answer them.
        // Everything that raises a message happens inside this block.
        const ShowRealDialogs real;
        MeasureMessages measure;
        ASSERT_TRUE(measure.IsOk());
        // The backup "NAME.bak" is a name too long: its question.
        EXPECT_EQ(m_app.SaveRom(), 1);
        // The emulator's copy cannot be written.
        m_app.TestInEmulator();
        // Open Recent: a file gone, a folder.
        m_app.AppSettings().AddRecentFile(m_dir.WxFile(std::string(255, 'g')));
        // The path just added is the newest entry, so it has index 0. The entry is removed after
        // its message, which makes room for the next one.
        m_app.OpenRecentFile(0);
        m_app.AppSettings().AddRecentFile(folder);
        m_app.OpenRecentFile(0);
        // A ROM that cannot be opened (the changes are kept first).
        m_app.StartHistory();
        // This name has the greatest length allowed but belongs to no file, so the load has to
        // fail with a message.
        m_app.LoadRomFile(m_dir.WxFile(std::string(255, 'h')));
        // Copied out, because `measure` and its list end with the block.
        shown = measure.Messages();
    }
    EXPECT_EQ(rmdir(copy.c_str()), 0);
    // One box each for the backup, the emulator's copy, the missing recent file, the recent folder
    // and the failed load. A missing box would otherwise go unnoticed, since the loop below checks
    // just those that came.
    ASSERT_EQ(shown.size(), 5u);
    for (const MeasureMessages::Shown& box : shown) {
        EXPECT_LE(box.width, 1280) << box.message;
        EXPECT_LE(box.height, 1024) << box.message;
    }
}

TEST_F(EmulatorTest, WithoutACommandPreferencesAreOfferedAndAMissingProgramIsNamed)
{
    const wxString rom = MakeRom("a.nes");
    Load(rom);
    const wxString none = "No emulator is set.\nSet the command that starts one in Preferences?";
    // The dialogs must come in this order: Yes to the question opens the preferences, where the
    // command is typed in.
    wxTEST_DIALOG(m_app.TestInEmulator(),
                  ExpectMessageBox(none, "Test in Emulator", wxYES_NO | wxICON_QUESTION, wxID_YES),
                  AnswerPreferences([](PreferencesDialog* dialog) {
                      EXPECT_EQ(dialog->m_commandText->GetValue(), "");
                      dialog->m_commandText->SetValue("/no/such/emulator -x");
                  }));
    EXPECT_EQ(m_app.AppSettings().EmulatorCommand(), "/no/such/emulator -x");

    // With a command set, the question no longer comes. The message names the program without its
    // argument -x.
    wxTEST_DIALOG(m_app.TestInEmulator(),
                  ExpectMessageBox("Unable to start the emulator \"/no/such/emulator\".\n"
                                       + ReasonText(ENOENT),
                                   "Test in Emulator", wxOK | wxICON_ERROR, wxID_OK));
}

TEST_F(EmulatorTest, AProgramIsLookedForInPathAndOneThatCannotRunIsNamed)
{
    Load(MakeRom("a.nes"));
    const wxString standIn = MakeStandIn();
    wxString path;
    ASSERT_TRUE(wxGetEnv("PATH", &path));
    // The script's folder is put in front of the search path, so the bare name in the command can
    // be found there.
    wxSetEnv("PATH", wxFileName(standIn).GetPath() + ":" + path);
    m_app.AppSettings().SetEmulatorCommand("'stand in.sh'");
    m_app.TestInEmulator();
    // Put back before the wait, so a failure below cannot leave the changed PATH to later tests.
    // The emulator has been started by then.
    wxSetEnv("PATH", path);
    EXPECT_TRUE(PumpUntil([this] { return wxFileExists(m_dir.File("record")); }, 10000));

    // 0644 removes every execute bit. That makes the start fail with EACCES for root too, who
    // needs at least one of them.
    ASSERT_EQ(chmod(standIn.utf8_str(), 0644), 0);
    m_app.AppSettings().SetEmulatorCommand("'" + standIn + "'");
    wxTEST_DIALOG(m_app.TestInEmulator(),
                  ExpectMessageBox("Unable to start the emulator \"" + standIn + "\".\n"
                                       + ReasonText(EACCES),
                                   "Test in Emulator", wxOK | wxICON_ERROR, wxID_OK));
}

TEST_F(DesktopHabitsTest, GoToLevelTakesANumber)
{
    LoadFixtureDocument("/fixture/a.nes");
    MainFrame* frame = TheMainFrame();
    class TypeNumber : public wxExpectModalBase<wxNumberEntryDialog, TypeNumber>
    {
    protected:
        int OnInvoked(wxNumberEntryDialog* dialog) const override
        {
            // The number is typed into the spin control, which is found by its type among the
            // dialog's children.
            for (wxWindow* child : dialog->GetChildren()) {
                if (auto* field = dynamic_cast<wxSpinCtrl*>(child)) {
                    EXPECT_EQ(field->GetValue(), 1) << "the level shown is proposed";
                    field->SetValue(37);
                }
            }
            return wxID_OK;
        }
    };
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_GO_TO_LEVEL), TypeNumber());
    // Levels are numbered from 1 for the user and from 0 inside, so 37 typed in is level 36 here
    // and 37 in the label.
    EXPECT_EQ(frame->CurrentLevel(), 36);
    EXPECT_EQ(frame->LevelText()->GetLabel(), "Editing Level:  37");
}

// The window lists the table's keys, in the table's order.
TEST_F(DesktopHabitsTest, KeyboardShortcutsListTheKeys)
{
    const std::vector<ShortcutLine> table = ShortcutLines();
    // Guards the comparison below: with an empty table, an empty window would match it.
    ASSERT_GE(table.size(), 10u);

    std::vector<wxString> keys;
    for (const ShortcutLine& line : table)
        keys.push_back(line.keys);
    EXPECT_EQ(keys.front(), "Ctrl+O");

    // One row a key, read across the lists from left to right.
    class ReadList : public wxExpectModalBase<ShortcutsDialog, ReadList>
    {
    public:
        explicit ReadList(std::vector<wxString> keys) : m_keys(std::move(keys)) {}

    protected:
        // Joins the first column of all the lists, one list after the other and each from top to
        // bottom. The joined rows must equal the table, so a key that is missing, doubled or out
        // of place fails the test, however the rows are split between the lists.
        int OnInvoked(ShortcutsDialog* dialog) const override
        {
            EXPECT_EQ(dialog->GetTitle(), "Keyboard Shortcuts");
            std::vector<wxString> listed;
            for (const wxListCtrl* list : dialog->Lists()) {
                for (int row = 0; row < list->GetItemCount(); ++row)
                    listed.push_back(list->GetItemText(row, 0));
            }
            EXPECT_EQ(listed, m_keys);
            return wxID_CLOSE;
        }

    private:
        std::vector<wxString> m_keys;
    };
    wxTEST_DIALOG(ChooseMenuItem(TheMainFrame(), MainFrame::ID_SHORTCUTS), ReadList(keys));
}

}  // namespace
