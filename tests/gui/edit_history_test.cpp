// Undo and redo through the Edit menu: what makes a step, where undo goes,
// the limit of the history, and the modified state, title and close prompt
// that follow it.

#include <cstring>

#include <wx/menu.h>
#include <wx/stattext.h>

#include "level/geometry.h"
#include "level/level_codec.h"
#include "rom/level_file.h"
#include "rom/rom_file.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

bool SameLevelSet(const LevelSet& a, const LevelSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class EditHistoryTest : public LoadedDocumentTest
{
protected:
    // A press on the first cell, motion through the others, a release.
    void Stroke(int kind, std::initializer_list<wxPoint> cells)
    {
        m_app.SelectKind(kind);
        SendStroke(m_canvas, cells);
    }

    void Choose(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(command);
    }

    wxMenuItem* Item(int id) { return m_frame->GetMenuBar()->FindItem(id); }

    // The Undo and Redo items as the user sees them.
    testing::AssertionResult EditItems(const wxString& undo, bool undoEnabled, const wxString& redo,
                                       bool redoEnabled)
    {
        wxMenuItem* undoItem = Item(MainFrame::ID_UNDO);
        wxMenuItem* redoItem = Item(MainFrame::ID_REDO);
        if (undoItem->GetItemLabel() != undo || undoItem->IsEnabled() != undoEnabled
            || redoItem->GetItemLabel() != redo || redoItem->IsEnabled() != redoEnabled)
            return testing::AssertionFailure() << "Undo \"" << undoItem->GetItemLabel() << "\" "
                                               << (undoItem->IsEnabled() ? "enabled" : "disabled")
                                               << ", Redo \"" << redoItem->GetItemLabel() << "\" "
                                               << (redoItem->IsEnabled() ? "enabled" : "disabled");
        return testing::AssertionSuccess();
    }

    // A ROM file of zeros behind the synthetic document, so that Save
    // writes somewhere.
    void GiveTheDocumentAFile()
    {
        ASSERT_TRUE(m_dir.IsOk());
        m_romPath = m_dir.WxFile("pack.nes");
        WriteBytes(m_romPath, std::vector<uint8_t>(40000, 0));
        // As a load would: the file the save compares against.
        FileIdentity identity;
        int error = 0;
        ASSERT_TRUE(IdentifyFile(PathBytes(m_romPath), identity, error));
        const LevelSet levels = m_app.Levels();
        LoadFixtureDocument(m_romPath, levels, 16, 32768, identity);
    }

    ScratchDir m_dir;
    wxString m_romPath;
};

TEST_F(EditHistoryTest, AStrokeIsOneStepAndUndoRedoRestoreAndRedrawIt)
{
    EXPECT_TRUE(EditItems("&Undo\tCtrl+Z", false, "&Redo\tCtrl+Shift+Z", false));
    const LevelSet loaded = m_app.Levels();

    // Four cells in one stroke, the player moved in a second one.
    Stroke(7, {{2, 4}, {3, 4}, {4, 4}, {4, 5}});
    const LevelSet afterFirst = m_app.Levels();
    Stroke(kPlayerCode, {{10, 10}});
    const LevelSet afterSecond = m_app.Levels();
    EXPECT_EQ(m_app.History().UndoCount(), 2u);
    EXPECT_TRUE(EditItems("&Undo Stroke\tCtrl+Z", true, "&Redo\tCtrl+Shift+Z", false));

    Choose(MainFrame::ID_UNDO);
    EXPECT_TRUE(SameLevelSet(m_app.Levels(), afterFirst));
    EXPECT_TRUE(CellShows(m_canvas->BackStoreImage(), 20, 12, kPlayerCode));
    EXPECT_TRUE(
        CellShows(m_canvas->BackStoreImage(), 10, 10, m_app.Levels().CellCodeAt(0, 10, 10)));
    EXPECT_TRUE(EditItems("&Undo Stroke\tCtrl+Z", true, "&Redo Stroke\tCtrl+Shift+Z", true));

    Choose(MainFrame::ID_UNDO);
    EXPECT_TRUE(SameLevelSet(m_app.Levels(), loaded));
    for (int x = 2; x <= 4; ++x)
        EXPECT_TRUE(
            CellShows(m_canvas->BackStoreImage(), x, 4, m_app.Levels().CellCodeAt(0, x, 4)));
    EXPECT_TRUE(EditItems("&Undo\tCtrl+Z", false, "&Redo Stroke\tCtrl+Shift+Z", true));
    Choose(MainFrame::ID_UNDO);  // nothing left: changes nothing
    EXPECT_TRUE(SameLevelSet(m_app.Levels(), loaded));

    Choose(MainFrame::ID_REDO);
    Choose(MainFrame::ID_REDO);
    EXPECT_TRUE(SameLevelSet(m_app.Levels(), afterSecond));
    EXPECT_TRUE(CellShows(m_canvas->BackStoreImage(), 10, 10, kPlayerCode));
    EXPECT_TRUE(EditItems("&Undo Stroke\tCtrl+Z", true, "&Redo\tCtrl+Shift+Z", false));

    // A stroke that changes nothing (the same kind again) is no step.
    Stroke(7, {{2, 4}, {3, 4}});
    EXPECT_EQ(m_app.History().UndoCount(), 2u);
}

TEST_F(EditHistoryTest, UndoGoesToTheLevelItChangedAndAStrokeAcrossLevelsIsTwoSteps)
{
    m_frame->GoToLevel(4, false);
    Stroke(1, {{6, 6}});
    const LevelRecord painted = m_app.Levels().levels[4];
    m_frame->GoToLevel(30, false);

    Choose(MainFrame::ID_UNDO);
    EXPECT_EQ(m_frame->CurrentLevel(), 4);
    EXPECT_EQ(m_canvas->Level(), 4);
    EXPECT_EQ(m_frame->LevelText()->GetLabel(), "Editing Level:  5");
    EXPECT_TRUE(CellShows(m_canvas->BackStoreImage(), 6, 6, m_app.Levels().CellCodeAt(4, 6, 6)));
    m_frame->GoToLevel(0, false);
    Choose(MainFrame::ID_REDO);
    EXPECT_EQ(m_frame->CurrentLevel(), 4);
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[4], &painted, sizeof painted), 0);

    // A level change in the middle of a stroke (a key press) closes the
    // step of the first level; the rest of the stroke is a step of its own.
    m_app.StartHistory();  // steps counted from here
    m_app.SelectKind(7);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(1, 5).x, CellCentre(1, 5).y);
    m_frame->GoToLevel(5, false);
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(2, 5).x, CellCentre(2, 5).y);
    SendMouse(m_canvas, wxEVT_LEFT_UP, 0, 0);
    EXPECT_EQ(m_app.History().UndoCount(), 2u);
    EXPECT_EQ(m_app.Levels().levels[5].Cell(2, 5), 7);
    Choose(MainFrame::ID_UNDO);
    EXPECT_EQ(m_frame->CurrentLevel(), 5);
    Choose(MainFrame::ID_UNDO);
    EXPECT_EQ(m_frame->CurrentLevel(), 4);
}

TEST_F(EditHistoryTest, UndoDuringAStrokeEndsItFirst)
{
    const LevelSet loaded = m_app.Levels();
    m_app.SelectKind(6);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(8, 8).x, CellCentre(8, 8).y);
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(9, 8).x, CellCentre(9, 8).y);
    Choose(MainFrame::ID_UNDO);
    EXPECT_FALSE(m_canvas->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_TRUE(SameLevelSet(m_app.Levels(), loaded));
    EXPECT_TRUE(EditItems("&Undo\tCtrl+Z", false, "&Redo Stroke\tCtrl+Shift+Z", true));
}

TEST_F(EditHistoryTest, CtrlSDuringAStrokeEndsItBeforeSaving)
{
    ASSERT_NO_FATAL_FAILURE(GiveTheDocumentAFile());
    const wxString clean = wxString::FromUTF8("pack.nes \xE2\x80\x94 Pitmaze");
    m_app.SelectKind(6);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(8, 8).x, CellCentre(8, 8).y);
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(9, 8).x, CellCentre(9, 8).y);
    SendKey(m_frame, 'S', wxMOD_CONTROL);
    EXPECT_FALSE(m_canvas->IsDragging()) << "the stroke is still open after the save";
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_FALSE(m_app.IsModified());

    // The rest of the drag paints nothing: the file holds the whole stroke.
    const LevelSet saved = m_app.Levels();
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(10, 8).x, CellCentre(10, 8).y);
    SendMouse(m_canvas, wxEVT_LEFT_UP, CellCentre(10, 8).x, CellCentre(10, 8).y);
    EXPECT_TRUE(SameLevelSet(m_app.Levels(), saved));
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(m_frame->GetTitle(), clean);
    EXPECT_EQ(m_app.Levels().levels[0].Cell(9, 8), 6);
    EXPECT_TRUE(EditItems("&Undo Stroke\tCtrl+Z", true, "&Redo\tCtrl+Shift+Z", false));
}

TEST_F(EditHistoryTest, AnImportIsOneStep)
{
    ScratchDir dir;
    const wxString file = dir.WxFile("one.pitmaze");
    LevelRecord imported = m_app.Levels().levels[9];
    ASSERT_TRUE(WriteLevelFile(file, imported));
    const LevelRecord before = m_app.Levels().levels[0];

    wxTEST_DIALOG(m_app.ImportLevel(), ExpectFileSelector(file));
    EXPECT_TRUE(EditItems("&Undo Import\tCtrl+Z", true, "&Redo\tCtrl+Shift+Z", false));
    EXPECT_TRUE(m_app.IsModified());
    Choose(MainFrame::ID_UNDO);
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[0], &before, sizeof before), 0);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_TRUE(EditItems("&Undo\tCtrl+Z", false, "&Redo Import\tCtrl+Shift+Z", true));
}

TEST_F(EditHistoryTest, KeepsTheLastThousandStrokes)
{
    // 1,001 strokes on one cell, each changing it.
    std::vector<uint8_t> kinds;
    for (int i = 0; i < 1001; ++i) {
        Stroke(1 + i % 2, {{12, 3}});
        kinds.push_back(m_app.Levels().levels[0].Cell(12, 3));
    }
    EXPECT_EQ(m_app.History().UndoCount(), 1000u);
    for (int i = 0; i < 1000; ++i)
        Choose(MainFrame::ID_UNDO);
    EXPECT_FALSE(Item(MainFrame::ID_UNDO)->IsEnabled());
    // The first stroke is the one that fell out: its result stays.
    EXPECT_EQ(m_app.Levels().levels[0].Cell(12, 3), kinds[0]);
    EXPECT_TRUE(m_app.IsModified()) << "the load's state can no longer be reached";
}

TEST_F(EditHistoryTest, ModifiedTitleAndClosePromptFollowTheSavedPoint)
{
    ASSERT_NO_FATAL_FAILURE(GiveTheDocumentAFile());
    const wxString clean = wxString::FromUTF8("pack.nes \xE2\x80\x94 Pitmaze");
    const wxString dirty = "*" + clean;
    m_frame->ShowDocumentState();
    EXPECT_EQ(m_frame->GetTitle(), clean);

    Stroke(3, {{5, 9}});
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(m_frame->GetTitle(), dirty);
    Stroke(4, {{6, 9}});
    Choose(MainFrame::ID_SAVE);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(m_frame->GetTitle(), clean);

    // Undo away from the save: modified, and closing asks.
    Choose(MainFrame::ID_UNDO);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(m_frame->GetTitle(), dirty);
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->Close(false)),
                  ExpectMessageBox("Save changes before proceeding?", "Save Changes?",
                                   wxYES_NO | wxCANCEL | wxICON_QUESTION, wxID_CANCEL));
    // Redo back to it: clean, and closing would not ask.
    Choose(MainFrame::ID_REDO);
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(m_frame->GetTitle(), clean);
    EXPECT_EQ(m_app.ConfirmSaveChanges(), 0);  // any box would fail the test

    // Undo to the load, which was saved over: modified; redo away from it.
    Choose(MainFrame::ID_UNDO);
    Choose(MainFrame::ID_UNDO);
    EXPECT_TRUE(m_app.IsModified());
    Choose(MainFrame::ID_REDO);
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_EQ(m_frame->GetTitle(), dirty);

    // A new load clears the history and the star.
    LoadFixtureDocument("/fixture/other.nes");
    EXPECT_FALSE(Item(MainFrame::ID_UNDO)->IsEnabled());
    EXPECT_FALSE(Item(MainFrame::ID_REDO)->IsEnabled());
    EXPECT_EQ(m_frame->GetTitle(), wxString::FromUTF8("other.nes \xE2\x80\x94 Pitmaze"));
}

TEST_F(EditHistoryTest, TitleBeforeAnyLoadIsTheProgramName)
{
    ResetToNoRom();
    EXPECT_EQ(m_frame->GetTitle(), "Pitmaze");
    EXPECT_FALSE(Item(MainFrame::ID_UNDO)->IsEnabled());
    m_app.Undo();  // without a ROM: nothing, and no box
    m_app.Redo();
}

}  // namespace
