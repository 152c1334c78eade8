// The level view's cell cursor: moved with the arrow keys, used with Space
// and Return, hidden by the mouse. The first case goes through the windowing
// system with real key presses; the others send the view its key events.

#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "level/geometry.h"
#include "pack/cell_block.h"
#include "tests/gui/gui_test_support.h"
#include "ui/edit_tool.h"

namespace {

class KeyboardCursorTest : public LoadedDocumentTest
{
protected:
    // The window is shared by the tests: the pointer is taken off the view
    // (a motion hides the cursor) and the cursor is brought to the top-left
    // cell with the keys, then hidden again.
    void SetUp() override
    {
        LoadedDocumentTest::SetUp();
        Key(WXK_LEFT, wxMOD_CONTROL);
        Key(WXK_UP, wxMOD_CONTROL);
        SendMouse(m_canvas, wxEVT_MOTION, 1, 1);
        SendMouse(m_canvas, wxEVT_MOTION, 2, 2);
        SendMouse(m_canvas, wxEVT_LEAVE_WINDOW, -1, -1);
        ASSERT_FALSE(m_canvas->IsCursorShown());
        ASSERT_EQ(m_canvas->CursorCell(), wxPoint(0, 0));
    }

    void TearDown() override
    {
        m_canvas->SetTool(EditTool::Brush);
        LoadedDocumentTest::TearDown();
    }

    void Key(int code, int modifiers = wxMOD_NONE, wxEventType type = wxEVT_KEY_DOWN)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(key);
    }
    void ShiftUp() { Key(WXK_SHIFT, wxMOD_NONE, wxEVT_KEY_UP); }

    int CellAt(int x, int y) const { return m_app.Levels().CellCodeAt(0, x, y); }
    wxString PointerField() const { return m_frame->GetStatusBar()->GetStatusText(2); }
};

TEST_F(KeyboardCursorTest, RealKeysMoveTheCursorAndSpacePaints)
{
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->IsShownOnScreen(); }))
        << "the level view was not shown on the screen";
    m_canvas->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->HasFocus(); }))
        << "the level view did not take the keyboard focus";
    m_app.SelectKind(3);
    ASSERT_NE(CellAt(1, kMapRows - 1), 3);

    wxUIActionSimulator keys;
    EXPECT_FALSE(m_canvas->IsCursorShown());
    keys.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->IsCursorShown(); }))
        << "the right arrow did not show the cursor";
    // The first press moves it too, from the top-left cell.
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(1, 0));
    keys.Char(WXK_DOWN, wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->CursorCell() == wxPoint(1, kMapRows - 1); }))
        << "Ctrl+Down did not take the cursor to the bottom row";
    EXPECT_TRUE(PointerField().StartsWith(wxString::Format("Cell 1, %d", kMapRows - 1)))
        << PointerField();
    keys.Char(WXK_SPACE);
    ASSERT_TRUE(PumpUntil([this] { return CellAt(1, kMapRows - 1) == 3; }))
        << "Space did not paint the cell under the cursor";
    EXPECT_TRUE(m_app.IsModified());
    // The level keys still change the level with the view focused, and the
    // cursor keeps its cell.
    keys.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(PumpUntil([this] { return m_frame->CurrentLevel() == 1; }));
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(1, kMapRows - 1));
}

TEST_F(KeyboardCursorTest, MovesStopAtTheEdgesAndTheMouseHidesTheCursor)
{
    Key(WXK_LEFT);  // from (0, 0): stays in the map
    EXPECT_TRUE(m_canvas->IsCursorShown());
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(0, 0));
    Key(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(kMapColumns - 1, 0));
    Key(WXK_RIGHT);
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(kMapColumns - 1, 0));
    Key(WXK_DOWN);
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(kMapColumns - 1, 1));

    // Two motions: the first only tells where the pointer is.
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(4, 5).x, CellCentre(4, 5).y);
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(5, 5).x, CellCentre(5, 5).y);
    EXPECT_FALSE(m_canvas->IsCursorShown());
    // Shown again, it starts at the cell under the pointer.
    Key(WXK_UP);
    EXPECT_EQ(m_canvas->CursorCell(), wxPoint(5, 4));
}

TEST_F(KeyboardCursorTest, ShiftArrowsPaintEveryCellPassedAsOneStep)
{
    // A row whose first cells hold tiles other than 2 (no guard or player
    // standing over them).
    int row = 0;
    auto plainRow = [this](int y) {
        for (int x = 0; x < 6; ++x) {
            if (CellAt(x, y) >= kTileKinds || CellAt(x, y) == 2)
                return false;
        }
        return true;
    };
    while (row < kMapRows && !plainRow(row))
        ++row;
    ASSERT_LT(row, kMapRows) << "the fixture has no row to paint";
    m_app.SelectKind(2);
    const size_t steps = m_app.History().UndoCount();
    Key(WXK_UP);  // shows the cursor at (0, 0)
    for (int y = 0; y < row; ++y)
        Key(WXK_DOWN);
    ASSERT_EQ(m_canvas->CursorCell(), wxPoint(0, row));
    Key(WXK_RIGHT, wxMOD_SHIFT);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    ShiftUp();
    for (int x = 0; x <= 3; ++x)
        EXPECT_EQ(CellAt(x, row), 2) << "column " << x;
    EXPECT_NE(CellAt(4, row), 2);
    EXPECT_EQ(m_app.History().UndoCount(), steps + 1);
    // Without Shift the cursor only moves.
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    EXPECT_NE(CellAt(5, row), 2);
}

TEST_F(KeyboardCursorTest, SpaceAnchorsAndCompletesALine)
{
    m_app.SelectKind(1);
    m_canvas->SetTool(EditTool::Line);
    Key(WXK_DOWN);
    Key(WXK_DOWN);  // (0, 2)
    Key(WXK_SPACE);
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    EXPECT_NE(CellAt(1, 2), 1) << "the line is placed only by the second Space";
    Key(WXK_RETURN);
    for (int x = 0; x <= 3; ++x)
        EXPECT_EQ(CellAt(x, 2), 1) << "column " << x;
    EXPECT_NE(CellAt(4, 2), 1);
}

TEST_F(KeyboardCursorTest, ShiftArrowsExtendASelectionAndSpacePlacesAStamp)
{
    m_canvas->SetTool(EditTool::Select);
    Key(WXK_RIGHT);  // (1, 0)
    Key(WXK_DOWN, wxMOD_SHIFT);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    ShiftUp();
    EXPECT_EQ(m_canvas->Selection(), wxRect(1, 0, 2, 2));

    const CellBlock block = CopyCellBlock(m_app.Levels(), 0, 1, 0, 2, 2);
    m_canvas->StartPaste(block);
    Key(WXK_DOWN, wxMOD_CONTROL);
    Key(WXK_UP);  // (2, rows - 2): the stamp follows the cursor
    EXPECT_EQ(m_canvas->StampCell(), wxPoint(2, kMapRows - 2));
    Key(WXK_SPACE);
    EXPECT_TRUE(m_canvas->IsPasting()) << "the stamp stays for the next place";
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(CellAt(2 + x, kMapRows - 2 + y), block.At(x, y)) << x << ", " << y;
    }
}

}  // namespace
