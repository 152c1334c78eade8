// What the editor remembers and the nets it keeps under a save: Save As,
// the backup, Open Recent, the selectors' folders and the window's place
// across a restart (the settings read again), the changed-on-disk
// question and the reload offer, the test run in an emulator, Go to
// Level and the list of keys.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/infobar.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/export_path.h"
#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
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
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetDirectory(), m_folder) << dialog->GetTitle();
        dialog->SetPath(m_path);
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }));
        return wxID_OK;
    }

private:
    wxString m_folder;
    wxString m_path;
};

// The Preferences dialog, filled in by `act` and then accepted.
class AnswerPreferences : public wxExpectModalBase<PreferencesDialog, AnswerPreferences>
{
public:
    explicit AnswerPreferences(std::function<void(PreferencesDialog*)> act)
        : m_act(std::move(act))
    {
    }

protected:
    int OnInvoked(PreferencesDialog* dialog) const override
    {
        m_act(dialog);
        return wxID_OK;
    }

private:
    std::function<void(PreferencesDialog*)> m_act;
};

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
    std::copy(stream.bytes.begin(), stream.bytes.end(),
              bytes.begin() + kOriginalOffsets.levelStart);
    return bytes;
}

const char kReloadQuestion[] = "Reload the ROM from disk?\nThe changes made since the last save "
                               "will be lost.";

class DesktopHabitsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.IsOk());
        RemoveOffsetsConfig();
        ResetToNoRom();
        m_settingsPath = m_dir.WxFile("config/pitmaze/settings.ini");
        m_app.OpenSettings(m_settingsPath);
        TestLog().Clear();
    }

    void TearDown() override
    {
        m_app.StartHistory();
        ResetToNoRom();
        m_app.OpenSettings(Settings::DefaultPath());
        RemoveOffsetsConfig();
    }

    static void RemoveOffsetsConfig()
    {
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    // A demo ROM named `name` in the test's folder (or a folder in it).
    wxString MakeRom(const std::string& name)
    {
        const wxString path = m_dir.WxFile(name);
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        EXPECT_EQ(WriteDemoRom(path).status, SaveStatus::Saved);
        return path;
    }

    void Load(const wxString& path)
    {
        wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(path), AcceptOffsets());
        ASSERT_EQ(m_app.RomPath(), path);
    }

    // "Restarts" the editor as far as the settings go: they are read anew
    // from their file.
    void Restart() { m_app.OpenSettings(m_settingsPath); }

    ScratchDir m_dir;
    EditorApp& m_app = wxGetApp();
    wxString m_settingsPath;
};

TEST_F(DesktopHabitsTest, SaveAsWritesTheNewFileLeavesTheOldOneAndEditsTheNewOne)
{
    const wxString original = MakeRom("a.nes");
    const Bytes before = ReadBytes(original);
    Load(original);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(3, 5, 5));
    const LevelSet edited = m_app.Levels();

    const wxString copy = m_dir.WxFile("pack/b.nes");
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.WxFile("pack"), wxS_DIR_DEFAULT));
    int result = 1;
    wxTEST_DIALOG(result = m_app.SaveRomAs(), ExpectSelectorIn(FolderOf(original), copy));
    ASSERT_EQ(result, 0);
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
    small.levelStop = small.levelStart + 40;
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(original), AcceptOffsets(small));
    ASSERT_TRUE(m_app.IsRomLoaded());
    ASSERT_GT(m_app.StreamBits(), m_app.CapacityBits());
    const wxString message = SaveFailureText(
        {SaveStatus::TooLarge, m_app.StreamBits(), m_app.CapacityBits(), 0});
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
    Load(rom);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(2, 5, 5));
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_EQ(ReadBytes(backup), saved);
}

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
    int result = 0;
    wxTEST_DIALOG(result = m_app.SaveRom(),
                  ExpectMessageBox(question, "Backup", wxYES_NO | wxICON_WARNING, wxID_NO));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(ReadBytes(rom), before);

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
    Restart();

    MainFrame* frame = TheMainFrame();
    wxMenu* recent = frame->RecentMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 3u);
    const wxString expected[] = {"&1 " + c, "&2 " + m_dir.WxFile("b && c.nes"), "&3 " + a};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recent->FindItemByPosition(i)->GetItemLabel(), expected[i]);
        EXPECT_EQ(recent->FindItemByPosition(i)->GetId(), MainFrame::ID_RECENT_FIRST + int(i));
    }

    // The third entry opens a, which becomes the first.
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_RECENT_FIRST + 2), AcceptOffsets());
    EXPECT_EQ(m_app.RomPath(), a);
    EXPECT_EQ(m_app.AppSettings().RecentFiles(), (std::vector<wxString>{a, c, b}));

    // A ROM that is gone is taken off the list when chosen.
    ASSERT_TRUE(wxRemoveFile(c));
    wxTEST_DIALOG(ChooseMenuItem(frame, MainFrame::ID_RECENT_FIRST + 1),
                  ExpectMessageBox(c + "\n\nThe file no longer exists. It was removed from the "
                                       "recent files.",
                                   "Open Recent", wxOK | wxICON_WARNING, wxID_OK));
    EXPECT_EQ(m_app.RomPath(), a);
    ASSERT_EQ(recent->GetMenuItemCount(), 2u);
    EXPECT_EQ(recent->FindItemByPosition(1)->GetItemLabel(), "&2 " + m_dir.WxFile("b && c.nes"));
    Restart();
    EXPECT_EQ(m_app.AppSettings().RecentFiles(), (std::vector<wxString>{a, b}));
}

TEST_F(DesktopHabitsTest, FoldersAndTheWindowsPlaceSurviveARestart)
{
    const wxString rom = MakeRom("roms/a.nes");
    const wxString levels = m_dir.WxFile("levels");
    ASSERT_TRUE(wxFileName::Mkdir(levels, wxS_DIR_DEFAULT));
    const wxString romFolder = m_dir.WxFile("roms");
    wxTEST_DIALOG(m_app.LoadRom(), ExpectFileSelector(rom), AcceptOffsets());
    ASSERT_TRUE(m_app.IsRomLoaded());
    wxTEST_DIALOG(m_app.ExportLevel(), ExpectFileSelector(levels + "/one.pitmaze"));
    wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(levels + "/one.pitmaze"));
    m_app.StartHistory();
    m_app.SelectKind(6);  // as a click on the picker does

    // A window of our own, placed, remembered as closing does, and gone.
    {
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        frame->Move(210, 130);
        ASSERT_TRUE(PumpUntil([frame] { return frame->GetPosition() == wxPoint(210, 130); }))
            << "the window did not move to 210, 130";
        frame->RememberWindowPlace();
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
    m_app.StartHistory();

    // A new window comes up where the last one was, with the kind chosen
    // last.
    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition,
                                     wxDefaultSize);
    EXPECT_EQ(frame->CurrentKind(), 6);
    frame->Show();
    EXPECT_TRUE(PumpUntil([frame] { return frame->GetPosition() == wxPoint(210, 130); }))
        << frame->GetPosition().x << ", " << frame->GetPosition().y;
    frame->Destroy();
    EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
        << "the destroyed window was not deleted";
}

TEST_F(DesktopHabitsTest, TheToolTheViewsAndTheWindowsSizeSurviveARestart)
{
    {
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        ChooseMenuItem(frame, MainFrame::ID_TOOL_FILL);
        ChooseMenuItem(frame, MainFrame::ID_ZOOM_IN);
        frame->ShowGrid(true);
        frame->ShowRowCosts(true);
        frame->ShowOverview(true);
        const wxSize larger = frame->GetSize() + wxSize(120, 80);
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
    EXPECT_EQ(settings.LastTool(), "Fill");
    EXPECT_EQ(settings.Zoom(), 32);
    EXPECT_TRUE(settings.GridShown());
    EXPECT_TRUE(settings.RowCostsShown());
    EXPECT_TRUE(settings.OverviewShown());

    MainFrame* frame = new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition,
                                     wxDefaultSize);
    frame->Show();
    EXPECT_EQ(frame->Canvas()->Tool(), EditTool::Fill);
    EXPECT_EQ(frame->Zoom(), 2);
    EXPECT_TRUE(frame->IsGridShown());
    EXPECT_TRUE(frame->AreRowCostsShown());
    EXPECT_TRUE(frame->IsOverviewShown());
    const wxSize stored(settings.Window().width, settings.Window().height);
    EXPECT_TRUE(PumpUntil([frame, stored] { return frame->GetSize() == stored; }))
        << frame->GetSize().x << " x " << frame->GetSize().y;
    frame->Destroy();
    EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }))
        << "the destroyed window was not deleted";
}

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
        PumpUntil([frame] { return frame->GetPosition() == wxPoint(400, 300); });
        frame->Destroy();
        PumpEventsFor(50);
    }
    const std::string text = ReadText(std::string(m_settingsPath.utf8_str()));
    EXPECT_NE(text.find("[Window]\nX=150\nY=90\nWidth=700\nHeight=560\nMaximised=0\n"),
              std::string::npos)
        << text;
    for (const char* foreign : {"Persistent_Options", "Iconized", "decor", "Maximized", "x="})
        EXPECT_EQ(text.find(foreign), std::string::npos) << foreign << " in\n" << text;
    Restart();
    EXPECT_EQ(m_app.AppSettings().Window().x, 150);

    // Places that a screen no longer shows, or that hide the title bar: the
    // window comes back where its title bar can be reached.
    const std::vector<wxRect> screens = ScreenAreas();
    ASSERT_FALSE(screens.empty());
    for (const wxRect& stored : {wxRect(6000, 5000, 500, 400), wxRect(-460, -380, 500, 400),
                                 wxRect(100, -2000, 500, 400)}) {
        SCOPED_TRACE(wxString::Format("%d, %d", stored.x, stored.y).ToStdString());
        Settings::WindowPlace place;
        place.x = stored.x;
        place.y = stored.y;
        place.width = stored.width;
        place.height = stored.height;
        m_app.AppSettings().SetWindow(place);
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        PumpEventsFor(50);
        const wxRect shown = frame->GetRect();
        EXPECT_NE(wxDisplay::GetFromPoint(shown.GetTopLeft() + wxPoint(32, 8)),
                  wxNOT_FOUND)
            << shown.x << ", " << shown.y;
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
    WriteText(std::string(m_settingsPath.utf8_str()),
              "[Window]\nX=40\nY=30\nWidth=1000000\nHeight=1000000\nMaximised=0\n");
    Restart();
    MainFrame* frame =
        new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
    frame->Show();
    PumpEventsFor(50);
    const int display = wxDisplay::GetFromWindow(frame);
    ASSERT_NE(display, wxNOT_FOUND);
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
    m_app.AppSettings().SetZoom(48);
    EXPECT_TRUE(ReadText(std::string(m_settingsPath.utf8_str())) == large) << "rewritten";
}

TEST_F(DesktopHabitsTest, TheChangedOnDiskQuestionsReloadReloadsAfterAConfirmation)
{
    const wxString rom = MakeRom("a.nes");
    Load(rom);
    TheMainFrame()->GoToLevel(4, false);
    ASSERT_NO_FATAL_FAILURE(MakeUnsavedChange(4, 5, 5));

    // Another program saves other levels into the file.
    LevelSet theirs = m_app.Levels();
    theirs.levels[4].Cell(9, 9) = theirs.levels[4].Cell(9, 9) == 2 ? 3 : 2;
    ASSERT_EQ(SaveRomLevels(rom, kOriginalOffsets.levelStart, LevelRangeSize(kOriginalOffsets),
                            theirs)
                  .status,
              SaveStatus::Saved);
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
    EXPECT_EQ(TheMainFrame()->CurrentLevel(), 4);
    EXPECT_EQ(m_app.SaveRom(), 0) << "the file as reloaded is the one remembered";
}

TEST_F(DesktopHabitsTest, AnInfoBarOffersToReloadAChangedRomWithoutUnsavedEdits)
{
    const wxString rom = MakeRom("a.nes");
    Load(rom);
    MainFrame* frame = TheMainFrame();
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
    m_app.Undo();
    ASSERT_FALSE(m_app.IsModified());

    // Activating the window shows it; its button reloads.
    wxActivateEvent activate(wxEVT_ACTIVATE, true);
    frame->ProcessWindowEvent(activate);
    ASSERT_TRUE(PumpUntil([frame] { return frame->InfoBar()->IsShown(); }));
    const wxRect panel = frame->Panel()->GetRect();
    const wxRect bar = frame->InfoBar()->GetRect();
    EXPECT_LE(bar.GetBottom(), panel.GetTop()) << "the bar sits above the panel";

    wxCommandEvent press(wxEVT_BUTTON, MainFrame::ID_RELOAD_CHANGED);
    press.SetEventObject(frame->InfoBar());
    frame->InfoBar()->ProcessWindowEvent(press);
    EXPECT_TRUE(SameVisibleLevels(m_app.Levels(), theirs));
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_TRUE(PumpUntil([frame] { return !frame->InfoBar()->IsShown(); }));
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
    m_app.AppSettings().SetEmulatorCommand("'" + MakeStandIn() + "' --flag \"a;b\" '$(touch "
                                           + wxString::FromUTF8(pwned) + ")' $HOME --rom=%f");
    wxCommandEvent f5(wxEVT_MENU, MainFrame::ID_TEST_EMULATOR);
    TheMainFrame()->ProcessWindowEvent(f5);
    const std::string record = m_dir.File("record");
    ASSERT_TRUE(PumpUntil([&record] { return wxFileExists(record); }, 10000));

    const std::string lines = ReadText(record);
    const size_t rom_at = lines.find("--rom=");
    ASSERT_NE(rom_at, std::string::npos) << lines;
    const std::string copy = lines.substr(rom_at + 6, lines.size() - rom_at - 7);
    EXPECT_EQ(lines, "--flag\na;b\n$(touch " + pwned + ")\n$HOME\n--rom=" + copy + "\n");
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(pwned))) << "no shell ran the command";
    EXPECT_NE(copy, PathBytes(rom));
    EXPECT_EQ(wxFileName(wxString::FromUTF8(copy)).GetFullName(), "a.nes");

    EXPECT_EQ(ReadBytes(m_dir.File("record.rom")), SavedBytes(before, edited));
    EXPECT_EQ(ReadBytes(rom), before) << "the ROM itself is not written";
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
        if (!name.ToLong(&pid))
            continue;
        // "PID (NAME) STATE PPID ...": the name may hold spaces and ")".
        const std::string stat = ReadText("/proc/" + name.ToStdString() + "/stat");
        const size_t close = stat.rfind(')');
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
    const std::vector<long> before = ZombieChildren();  // not this test's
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

TEST_F(EmulatorTest, WithoutACommandPreferencesAreOfferedAndAMissingProgramIsNamed)
{
    const wxString rom = MakeRom("a.nes");
    Load(rom);
    const wxString none = "No emulator is set.\nSet the command that starts one in Preferences?";
    wxTEST_DIALOG(m_app.TestInEmulator(),
                  ExpectMessageBox(none, "Test in Emulator", wxYES_NO | wxICON_QUESTION, wxID_YES),
                  AnswerPreferences([](PreferencesDialog* dialog) {
                      EXPECT_EQ(dialog->m_commandText->GetValue(), "");
                      dialog->m_commandText->SetValue("/no/such/emulator -x");
                  }));
    EXPECT_EQ(m_app.AppSettings().EmulatorCommand(), "/no/such/emulator -x");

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
    wxSetEnv("PATH", wxFileName(standIn).GetPath() + ":" + path);
    m_app.AppSettings().SetEmulatorCommand("'stand in.sh'");
    m_app.TestInEmulator();
    wxSetEnv("PATH", path);
    EXPECT_TRUE(PumpUntil([this] { return wxFileExists(m_dir.File("record")); }, 10000));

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
    EXPECT_EQ(frame->CurrentLevel(), 36);
    EXPECT_EQ(frame->LevelText()->GetLabel(), "Editing Level:  37");
}

// The window lists the table's keys, in the table's order.
TEST_F(DesktopHabitsTest, KeyboardShortcutsListTheKeys)
{
    const std::vector<ShortcutLine> table = ShortcutLines();
    ASSERT_GE(table.size(), 10u);

    class ReadList : public wxExpectModalBase<ShortcutsDialog, ReadList>
    {
    public:
        explicit ReadList(size_t rows) : m_rows(rows) {}

    protected:
        int OnInvoked(ShortcutsDialog* dialog) const override
        {
            EXPECT_EQ(dialog->GetTitle(), "Keyboard Shortcuts");
            EXPECT_EQ(static_cast<size_t>(dialog->m_list->GetItemCount()), m_rows);
            EXPECT_EQ(dialog->m_list->GetItemText(0, 0), "Ctrl+O");
            return wxID_CLOSE;
        }

    private:
        size_t m_rows;
    };
    wxTEST_DIALOG(ChooseMenuItem(TheMainFrame(), MainFrame::ID_SHORTCUTS), ReadList(table.size()));
}

}  // namespace
