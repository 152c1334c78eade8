// One whole editing session on the real main window, for the leak checker
// (scripts/leaks.sh runs it under LeakSanitizer): load a ROM twice, so that
// the tile pictures are rebuilt, paint, pick kinds, export, import, count,
// save and close the window. The checks only make sure that every step did
// its work; the leak report at exit is the result that matters.

#include <wx/filefn.h>

#include "level/geometry.h"
#include "demogen/demo_rom.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/scratch_dir.h"
#include "ui/tile_picker.h"

namespace {

void RemoveConfig()
{
    if (wxFileExists(OffsetsConfigPath()))
        wxRemoveFile(OffsetsConfigPath());
}

void Load(EditorApp& app, const wxString& path)
{
    wxTEST_DIALOG(app.LoadRom(), ExpectFileSelector(path), AcceptOffsets());
}

}  // namespace

TEST(LeakSession, LoadTwicePaintImportExportSaveClose)
{
    RemoveConfig();
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const wxString rom = dir.WxFile("session.nes");
    const wxString exported = dir.WxFile("level.pitmaze");
    ASSERT_EQ(WriteDemoRom(rom).status, SaveStatus::Saved);

    EditorApp& app = wxGetApp();
    MainFrame* frame = TheMainFrame();
    LevelCanvas* canvas = frame->Canvas();

    Load(app, rom);
    ASSERT_TRUE(app.IsRomLoaded());
    Load(app, rom);
    ASSERT_TRUE(app.IsRomLoaded());
    PumpEventsFor(100);

    // Level 3: a stroke of kind 1, a kind picked from the map with the right
    // button, the player moved with the kind from the picker.
    frame->GoToLevel(2, false);
    frame->SelectKind(1);
    SendStroke(canvas, {wxPoint(2, 3), wxPoint(3, 3), wxPoint(4, 3), wxPoint(5, 3)});
    const wxPoint painted = CellCentre(3, 3);
    SendMouse(canvas, wxEVT_RIGHT_DOWN, painted.x, painted.y);
    EXPECT_EQ(frame->CurrentKind(), 1);
    SendMouse(frame->Picker(), wxEVT_LEFT_DOWN, kPlayerCode * kLargeCellPixels + 5, 5);
    ASSERT_EQ(frame->CurrentKind(), kPlayerCode);
    SendStroke(canvas, {wxPoint(6, 3)});
    EXPECT_EQ(app.Levels().CellCodeAt(2, 6, 3), kPlayerCode);
    EXPECT_TRUE(app.IsModified());
    PumpEventsFor(100);

    // Level 3 to a file, then into level 6.
    wxTEST_DIALOG(app.ExportLevel(), ExpectFileSelector(exported));
    ASSERT_TRUE(wxFileExists(exported));
    frame->GoToLevel(5, false);
    wxTEST_DIALOG(app.ImportLevel(), ExpectFileSelector(exported));
    EXPECT_EQ(app.Levels().CellCodeAt(5, 6, 3), kPlayerCode);

    wxTEST_DIALOG(app.ShowBitCount(),
                  ExpectMessageBox(wxString::Format("Maps compress to %d bits.\n"
                                                    "Maximum is 44048 bits.",
                                                    app.CountLevelBits()),
                                   "Bit Calculation", wxOK | wxICON_INFORMATION, wxID_OK));
    ASSERT_EQ(app.SaveRom(), 0);
    PumpEventsFor(100);

    RomGraphics graphics;
    LevelSet saved;
    ASSERT_EQ(LoadRomImage(rom, kDemoRomOffsets, graphics, saved).status, LoadStatus::Loaded);
    EXPECT_EQ(saved.CellCodeAt(2, 4, 3), 1);
    EXPECT_EQ(saved.CellCodeAt(5, 6, 3), kPlayerCode);

    // Exit, as the menu command does; nothing is unsaved, so nothing asks.
    wxCommandEvent exitCommand(wxEVT_MENU, MainFrame::ID_EXIT);
    frame->ProcessWindowEvent(exitCommand);
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }))
        << "the main window was not destroyed";
    ASSERT_EQ(TheMainFrame(), nullptr) << "the application still points at the window";
    // Commands that a late event could still bring find no window and show
    // nothing; the document still changes as asked.
    ASSERT_TRUE(app.History().CanUndo());
    app.SelectKind(3);
    app.Undo();
    EXPECT_TRUE(app.History().CanRedo());
    app.Redo();
    EXPECT_FALSE(app.IsModified());
    RemoveConfig();
}
