// The View menu and the views beside the level: a window that can grow,
// the level view's zoom and grid, the overview of the 50 levels (click,
// drag to move or copy, the keyboard) and the row costs.

#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "level/level_codec.h"
#include "rom/offsets_config.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/gui/slot_dialog_answer.h"
#include "tests/support/scratch_dir.h"
#include "ui/level_grid.h"
#include "ui/level_overview.h"
#include "ui/row_costs_view.h"
#include "ui/status_texts.h"

namespace {

bool SameRecord(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize()
        && std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

// The number at the end of a text: "Runs 24" -> 24.
int TrailingNumber(const wxString& text)
{
    long value = -1;
    text.AfterLast(' ').ToLong(&value);
    return static_cast<int>(value);
}

class LevelOverviewTest : public LoadedDocumentTest
{
protected:
    void SetUp() override
    {
        LoadedDocumentTest::SetUp();
        m_overview = m_frame->Overview();
        m_rowCosts = m_frame->RowCosts();
    }

    void TearDown() override
    {
        m_frame->ShowOverview(false);
        m_frame->ShowRowCosts(false);
        m_frame->SetZoom(1);
        m_frame->ShowGrid(false);
        LoadedDocumentTest::TearDown();
    }

    // A mouse event on the overview at the centre of `level`'s thumbnail.
    void Mouse(wxEventType type, int level, bool leftHeld, bool control = false)
    {
        const wxRect item = m_overview->ItemRect(level);
        wxMouseEvent event(type);
        event.SetEventObject(m_overview);
        event.SetPosition(wxPoint(item.x + item.width / 2, item.y + item.height / 2));
        event.SetLeftDown(leftHeld);
        event.SetControlDown(control);
        m_overview->HandleWindowEvent(event);
    }

    // A drag of thumbnail `from` onto thumbnail `to`, Ctrl held at the drop
    // when `control`.
    void Drag(int from, int to, bool control)
    {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, to, true);
        Mouse(wxEVT_LEFT_UP, to, false, control);
    }

    void Key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(m_overview);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        m_overview->HandleWindowEvent(event);
    }

    // A panel that was shown has been laid out once it has a size.
    static bool HasSize(const wxWindow* window)
    {
        const wxSize size = window->GetClientSize();
        return size.x > 0 && size.y > 0;
    }

    LevelOverview* m_overview = nullptr;
    RowCostsView* m_rowCosts = nullptr;
};

TEST_F(LevelOverviewTest, TheWindowGrowsAndTheLevelViewKeepsWholeCellsAtEveryZoom)
{
    const long style = m_frame->GetWindowStyleFlag();
    EXPECT_EQ(style & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(2), "&View");
    struct ViewItem {
        const char* label;
        int id;
        int flags;
        int key;
        wxItemKind kind;
    };
    const ViewItem items[] = {
        {"Zoom &In\tCtrl++", MainFrame::ID_ZOOM_IN, wxACCEL_CTRL, '+', wxITEM_NORMAL},
        {"Zoom &Out\tCtrl+-", MainFrame::ID_ZOOM_OUT, wxACCEL_CTRL, '-', wxITEM_NORMAL},
        {"&Actual Size\tCtrl+0", MainFrame::ID_ACTUAL_SIZE, wxACCEL_CTRL, '0', wxITEM_NORMAL},
        {"Zoom to &Fit\tCtrl+9", MainFrame::ID_ZOOM_TO_FIT, wxACCEL_CTRL, '9', wxITEM_NORMAL},
        {"Show &Grid\tCtrl+G", MainFrame::ID_SHOW_GRID, wxACCEL_CTRL, 'G', wxITEM_CHECK},
        {"Show &Row Costs\tCtrl+R", MainFrame::ID_SHOW_ROW_COSTS, wxACCEL_CTRL, 'R',
         wxITEM_CHECK},
        {"Level Over&view\tF2", MainFrame::ID_OVERVIEW, wxACCEL_NORMAL, WXK_F2, wxITEM_CHECK},
        {"&Budget\tF3", MainFrame::ID_BUDGET, wxACCEL_NORMAL, WXK_F3, wxITEM_CHECK},
    };
    for (const ViewItem& expected : items) {
        SCOPED_TRACE(expected.label);
        wxMenuItem* item = bar->FindItem(expected.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabel(), expected.label);
        EXPECT_EQ(item->GetKind(), expected.kind);
        wxAcceleratorEntry* accel = item->GetAccel();
        ASSERT_NE(accel, nullptr);
        EXPECT_EQ(accel->GetFlags(), expected.flags);
        EXPECT_EQ(accel->GetKeyCode(), expected.key);
        delete accel;
    }

    // At the first size the viewport is just the level view: nothing
    // around it, nothing to scroll.
    m_frame->Show();
    EXPECT_TRUE(PumpUntil([this] { return m_frame->Viewport()->GetSize() == m_canvas->GetSize(); }))
        << "the viewport did not take the level view's size";
    EXPECT_EQ(m_frame->Viewport()->GetSize(), m_canvas->GetSize());
    EXPECT_EQ(m_canvas->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(m_frame->Viewport()->GetVirtualSize(), m_canvas->GetSize());

    // Ctrl+= zooms in as Ctrl++ does.
    SendKey(m_frame, '=', wxMOD_CONTROL);
    EXPECT_EQ(m_frame->Zoom(), 2);
    m_frame->SetZoom(1);

    const wxSize defaultSize = m_frame->GetSize();
    m_frame->SetClientSize(wxSize(1200, 900));
    ASSERT_TRUE(PumpUntil([this, defaultSize] { return m_frame->GetSize().x > defaultSize.x; }))
        << "the window did not grow to the client size 1200 x 900";

    for (int zoom = 1; zoom <= 4; ++zoom) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        m_frame->SetZoom(zoom);
        const int cell = 16 * zoom;
        EXPECT_TRUE(PumpUntil([this, cell] {
            return m_canvas->GetClientSize() == wxSize(28 * cell, 14 * cell);
        })) << "the level view did not take the zoomed size";
        PumpEventsOnce();  // and the viewport's layout after it
        EXPECT_EQ(m_canvas->CellPixels(), cell);
        EXPECT_EQ(m_canvas->GetClientSize(), wxSize(28 * cell, 14 * cell));

        // On each axis: centred in the space it gets, or scrolled by whole
        // cells with everything in reach.
        const wxSize viewport = m_frame->Viewport()->GetClientSize();
        const wxRect canvas = m_canvas->GetRect();
        const bool scrollsX = canvas.width > viewport.x;
        const bool scrollsY = canvas.height > viewport.y;
        if (!scrollsX) {
            EXPECT_LE(std::abs(canvas.x - (viewport.x - canvas.GetRight() - 1)), 1);
        }
        if (!scrollsY) {
            EXPECT_LE(std::abs(canvas.y - (viewport.y - canvas.GetBottom() - 1)), 1);
        }
        if (scrollsX || scrollsY) {
            const wxSize reach = m_frame->Viewport()->GetVirtualSize();
            EXPECT_GE(reach.x, scrollsX ? canvas.width : 0);
            EXPECT_GE(reach.y, scrollsY ? canvas.height : 0);
            m_frame->Viewport()->Scroll(scrollsX ? 3 : -1, scrollsY ? 2 : -1);
            EXPECT_TRUE(PumpUntil([this, scrollsX, scrollsY, cell] {
                const wxPoint at = m_canvas->GetPosition();
                return (!scrollsX || at.x == -3 * cell) && (!scrollsY || at.y == -2 * cell);
            })) << "the level view was not scrolled by 3 columns and 2 rows of cells";
            const wxPoint moved = m_canvas->GetPosition();
            if (scrollsX) {
                EXPECT_EQ(moved.x, -3 * cell);
            }
            if (scrollsY) {
                EXPECT_EQ(moved.y, -2 * cell);
            }
            m_frame->Viewport()->Scroll(0, 0);
        }
        EXPECT_TRUE(zoom < 4 || scrollsX) << "the largest zoom scrolls in a 1200-pixel window";

        // The pointer's cell follows the zoom: a press in the middle of
        // cell (5, 6) paints that cell.
        m_app.SelectKind(3);
        SendMouse(m_canvas, wxEVT_LEFT_DOWN, 5 * cell + cell / 2, 6 * cell + cell / 2);
        SendMouse(m_canvas, wxEVT_LEFT_UP, 5 * cell + cell / 2, 6 * cell + cell / 2);
        EXPECT_EQ(m_app.Levels().CellCodeAt(0, 5, 6), 3);
        m_app.Undo();

        // Each back-store pixel is a zoom x zoom block: crisp, no smoothing.
        const wxImage back = m_canvas->BackStoreImage();
        const wxImage drawn = DrawToImage(28 * cell, 14 * cell, *wxBLACK, [&](wxDC& dc) {
            m_canvas->Draw(dc, wxRegion(0, 0, 28 * cell, 14 * cell));
        });
        int differing = 0;
        for (int y = 0; y < 14 * cell; y += 7) {
            for (int x = 0; x < 28 * cell; x += 5) {
                const int bx = x / zoom;
                const int by = y / zoom;
                if (drawn.GetRed(x, y) != back.GetRed(bx, by)
                    || drawn.GetGreen(x, y) != back.GetGreen(bx, by)
                    || drawn.GetBlue(x, y) != back.GetBlue(bx, by))
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    m_frame->SetZoom(1);
    EXPECT_EQ(m_canvas->GetClientSize(), wxSize(448, 224));
}

TEST_F(LevelOverviewTest, TheGridDrawsBetweenTheCellsWithoutHidingThem)
{
    m_frame->SetZoom(2);
    const wxRegion all(0, 0, 896, 448);
    const wxImage plain =
        DrawToImage(896, 448, *wxBLACK, [&](wxDC& dc) { m_canvas->Draw(dc, all); });
    m_frame->ShowGrid(true);
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(MainFrame::ID_SHOW_GRID));
    const wxImage grid =
        DrawToImage(896, 448, *wxBLACK, [&](wxDC& dc) { m_canvas->Draw(dc, all); });
    // On the line between two cells the dark tone darkens every pixel but
    // a black one and the light tone lightens every pixel but a white one,
    // in turns of kGridRun pixels, so that the line shows over every kind;
    // inside a cell nothing changes.
    int darkened = 0;
    int lightened = 0;
    for (int y = 0; y < 448; ++y) {
        const int x = 32 * 3;  // the line left of column 3
        const int before = plain.GetRed(x, y) + plain.GetGreen(x, y) + plain.GetBlue(x, y);
        const int lined = grid.GetRed(x, y) + grid.GetGreen(x, y) + grid.GetBlue(x, y);
        if (y % 32 != 0) {  // off the lines between rows
            const bool dark = (y / kGridRun) % 2 == 0;
            if (dark && before > 0) {
                EXPECT_LT(lined, before) << "y " << y;
                ++darkened;
            } else if (!dark && before < 3 * 255) {
                EXPECT_GT(lined, before) << "y " << y;
                ++lightened;
            }
            EXPECT_EQ(grid.GetRed(x + 5, y), plain.GetRed(x + 5, y)) << "y " << y;
        }
    }
    EXPECT_GT(darkened, 0);
    EXPECT_GT(lightened, 0);
}

TEST_F(LevelOverviewTest, AClickOnThumbnail17ShowsLevel17AndTheKeysMoveBetweenThem)
{
    // Shown, with the keyboard on the shown level's thumbnail.
    m_frame->GoToLevel(9, false);
    m_frame->ShowOverview(true);
    ASSERT_TRUE(PumpUntil([this] { return HasSize(m_overview); }))
        << "the overview was not given a size";
    EXPECT_TRUE(m_frame->IsOverviewShown());
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(MainFrame::ID_OVERVIEW));
    EXPECT_EQ(m_overview->FocusedLevel(), 9);
    EXPECT_EQ(m_overview->ShownLevel(), 9);

    Mouse(wxEVT_LEFT_DOWN, 16, true);
    Mouse(wxEVT_LEFT_UP, 16, false);
    EXPECT_EQ(m_frame->CurrentLevel(), 16);
    EXPECT_EQ(m_frame->LevelText()->GetLabel(), "Editing Level:  17");
    EXPECT_EQ(m_overview->ShownLevel(), 16);

    // Arrows: one thumbnail left or right, a row of them up or down.
    Key(WXK_RIGHT);
    EXPECT_EQ(m_frame->CurrentLevel(), 17);
    Key(WXK_LEFT);
    Key(WXK_LEFT);
    EXPECT_EQ(m_frame->CurrentLevel(), 15);
    const int columns = m_overview->ItemRect(1).y == m_overview->ItemRect(0).y ? 2 : 1;
    Key(WXK_DOWN);
    EXPECT_EQ(m_frame->CurrentLevel(), 15 + columns);

    // Hidden again: F2's item unchecked, the panel gone.
    m_frame->ShowOverview(false);
    EXPECT_FALSE(m_overview->IsShown());
    EXPECT_FALSE(m_frame->GetMenuBar()->IsChecked(MainFrame::ID_OVERVIEW));
}

TEST_F(LevelOverviewTest, ADragMovesTheLevelAndCtrlCopiesItEachOneStep)
{
    m_frame->ShowOverview(true);
    ASSERT_TRUE(PumpUntil([this] { return HasSize(m_overview); }))
        << "the overview was not given a size";
    const LevelSet before = m_app.Levels();
    const wxImage thumbThree = m_overview->Thumbnail(2).ConvertToImage();
    const size_t steps = m_app.History().UndoCount();

    // Thumbnail 3 onto slot 8: level 3 is now the 8th, 4..8 moved up.
    Drag(2, 7, false);
    const LevelSet& now = m_app.Levels();
    EXPECT_TRUE(SameRecord(now.levels[7], before.levels[2]));
    for (int slot = 2; slot < 7; ++slot)
        EXPECT_TRUE(SameRecord(now.levels[slot], before.levels[slot + 1])) << "slot " << slot;
    EXPECT_TRUE(SameRecord(now.levels[8], before.levels[8]));
    EXPECT_EQ(m_app.History().UndoCount(), steps + 1);
    EXPECT_STREQ(EditKindName(m_app.History().UndoKind()), "Move");
    EXPECT_EQ(m_frame->CurrentLevel(), 7);
    EXPECT_TRUE(m_app.IsModified());
    // The thumbnails follow: slot 8 shows what slot 3 showed.
    EXPECT_TRUE(SameImage(m_overview->Thumbnail(7).ConvertToImage(), thumbThree));
    // The live budget follows the new order.
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(MainFrame::STATUS_BUDGET),
              BitBudgetText(CountStreamBits(now), m_app.CapacityBits()));

    m_app.Undo();
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &before, sizeof before), 0);
    EXPECT_TRUE(SameImage(m_overview->Thumbnail(2).ConvertToImage(), thumbThree));
    EXPECT_FALSE(m_app.IsModified());

    // With Ctrl at the drop: a copy, nothing shifts.
    Drag(2, 7, true);
    EXPECT_TRUE(SameRecord(m_app.Levels().levels[7], before.levels[2]));
    for (int slot = 0; slot < kLevelCount; ++slot) {
        if (slot != 7) {
            EXPECT_TRUE(SameRecord(m_app.Levels().levels[slot], before.levels[slot]))
                << "slot " << slot;
        }
    }
    EXPECT_STREQ(EditKindName(m_app.History().UndoKind()), "Copy");
    m_app.Undo();
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &before, sizeof before), 0);

    // A press and release on one thumbnail is a click, not a drop.
    Mouse(wxEVT_LEFT_DOWN, 4, true);
    Mouse(wxEVT_LEFT_UP, 4, false);
    EXPECT_EQ(m_app.History().UndoCount(), steps);
    EXPECT_EQ(m_frame->CurrentLevel(), 4);
}

TEST_F(LevelOverviewTest, TheContextMenuAsksForTheSlot)
{
    const LevelSet before = m_app.Levels();
    m_frame->ShowOverview(true);
    // Thumbnail 3, "Move to..." 8: the same as the drag.
    wxTEST_DIALOG(m_overview->ApplyMenuCommand(LevelOverview::ID_MOVE_TO, 2),
                  AnswerSlotDialog("Move level 3 to slot (1-50):", 3, 8));
    EXPECT_TRUE(SameRecord(m_app.Levels().levels[7], before.levels[2]));
    EXPECT_TRUE(SameRecord(m_app.Levels().levels[2], before.levels[3]));
    m_app.Undo();

    // "Clear": the level as an empty stream gives it, one step.
    m_overview->ApplyMenuCommand(LevelOverview::ID_CLEAR, 4);
    LevelSet empty;
    DecodeLevels(empty, nullptr, 0);
    EXPECT_TRUE(SameRecord(m_app.Levels().levels[4], empty.levels[4]));
    EXPECT_EQ(m_frame->CurrentLevel(), 4);
    EXPECT_STREQ(EditKindName(m_app.History().UndoKind()), "Clear");
    m_app.Undo();
    EXPECT_EQ(std::memcmp(&m_app.Levels(), &before, sizeof before), 0);

    // "Swap with...": two slots change places.
    wxTEST_DIALOG(m_overview->ApplyMenuCommand(LevelOverview::ID_SWAP_WITH, 0),
                  AnswerSlotDialog("Swap level 1 with slot (1-50):", 1, 50));
    EXPECT_TRUE(SameRecord(m_app.Levels().levels[0], before.levels[49]));
    EXPECT_TRUE(SameRecord(m_app.Levels().levels[49], before.levels[0]));
    m_app.Undo();
}

TEST_F(LevelOverviewTest, ThumbnailsAndRowCostsFollowAStrokeAndAnUndoAndAddUp)
{
    m_frame->ShowOverview(true);
    m_frame->ShowRowCosts(true);
    ASSERT_TRUE(PumpUntil([this] { return HasSize(m_overview) && HasSize(m_rowCosts); }))
        << "the overview and the row costs were not given a size";
    EXPECT_TRUE(m_rowCosts->IsShown());
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(MainFrame::ID_SHOW_ROW_COSTS));

    const wxImage thumbBefore = m_overview->Thumbnail(0).ConvertToImage();
    const wxString rowBefore = m_rowCosts->LineText(13);

    // A stroke along the whole bottom row: one kind, another form.
    m_app.SelectKind(6);
    const wxPoint first = CellCentre(0, 13);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, first.x, first.y);
    for (int x = 1; x < kMapColumns; ++x) {
        const wxPoint next = CellCentre(x, 13);
        SendMouse(m_canvas, wxEVT_MOTION, next.x, next.y);
        if (x == 1) {
            // The views follow while the stroke is still held.
            EXPECT_FALSE(SameImage(m_overview->Thumbnail(0).ConvertToImage(), thumbBefore));
        }
    }
    SendMouse(m_canvas, wxEVT_LEFT_UP, first.x, first.y);

    LevelStreamStats stats;
    CountStreamBits(m_app.Levels(), &stats);
    const wxString rowAfter = m_rowCosts->LineText(13);
    EXPECT_NE(rowAfter, rowBefore);
    EXPECT_EQ(rowAfter, wxString::Format("%s %d", RowEncodingName(stats.rowForm[0][13]),
                                         stats.rowBits[0][13]));
    const wxImage thumbAfter = m_overview->Thumbnail(0).ConvertToImage();
    EXPECT_FALSE(SameImage(thumbAfter, thumbBefore));

    // The rows and the sprites add up to the total and to the status bar's
    // share of the level.
    int sum = 0;
    for (int line = 0; line <= kMapRows; ++line)
        sum += TrailingNumber(m_rowCosts->LineText(line));
    EXPECT_EQ(TrailingNumber(m_rowCosts->LineText(kMapRows + 1)), sum);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(MainFrame::STATUS_LEVEL),
              wxString::Format("Level 1: %d bits", sum));

    m_app.Undo();
    EXPECT_EQ(m_rowCosts->LineText(13), rowBefore);
    EXPECT_TRUE(SameImage(m_overview->Thumbnail(0).ConvertToImage(), thumbBefore));

    // A change while the overview is hidden shows when it comes back.
    m_frame->ShowOverview(false);
    m_app.Redo();
    m_frame->ShowOverview(true);
    EXPECT_TRUE(SameImage(m_overview->Thumbnail(0).ConvertToImage(), thumbAfter));
    m_app.Undo();
}

TEST_F(LevelOverviewTest, TheBudgetFieldHoldsItsLongestTextAndShowsOverInTheErrorColour)
{
    wxStatusBar* status = m_frame->GetStatusBar();
    const LevelSet levels = m_app.Levels();
    LoadFixtureDocument(kFixturePath, levels, 16, 32768);
    EXPECT_FALSE(m_frame->IsBudgetShownAsError());
    // A level range of 100 bytes: the levels are far over it.
    LoadFixtureDocument(kFixturePath, levels, 16, 100);
    const wxString over = status->GetStatusText(MainFrame::STATUS_BUDGET);
    EXPECT_TRUE(over.Contains("too many")) << over;
    EXPECT_TRUE(m_frame->IsBudgetShownAsError());
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(MainFrame::STATUS_BUDGET, field));
    // Wide enough for this text and for the longest stream there can be.
    EXPECT_GE(field.width, status->GetTextExtent(over).x);
    EXPECT_GE(field.width, status->GetTextExtent(BitBudgetText(kMaxStreamBits, 800)).x);
    // Sizing the budget field leaves every other field some room.
    for (int other = MainFrame::STATUS_BUDGET + 1; other < MainFrame::STATUS_FIELDS; ++other) {
        ASSERT_TRUE(status->GetFieldRect(other, field));
        EXPECT_GT(field.width, 20) << "field " << other;
    }

    // Over no longer: the usual colour again.
    LoadFixtureDocument(kFixturePath, levels, 16, 32768);
    EXPECT_FALSE(m_frame->IsBudgetShownAsError());
}

// The editor's save after moves writes the very bytes that the tool's
// `move` writes for the same moves.
TEST_F(LevelOverviewTest, TheSavedRomAfterAMoveEqualsTheToolsMove)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string tool = PITMAZE_TOOL_PATH;
    const std::string editorRom = dir.File("editor.nes");
    const std::string toolRom = dir.File("tool.nes");
    ASSERT_EQ(std::system(("'" + tool + "' make-demo '" + editorRom + "' >/dev/null 2>&1").c_str()),
              0);
    WriteBytes(toolRom, ReadBytes(editorRom));
    ASSERT_EQ(std::system(("'" + tool + "' move '" + toolRom + "' 3 8 --preset original"
                           " >/dev/null 2>&1 && '" + tool + "' move '" + toolRom
                           + "' 50 1 --preset original >/dev/null 2>&1")
                              .c_str()),
              0);

    wxTEST_DIALOG(m_app.LoadRomFile(wxString::FromUTF8(editorRom)), AcceptOffsets());
    ASSERT_EQ(m_app.RomPath(), wxString::FromUTF8(editorRom));
    m_frame->ShowOverview(true);
    Drag(2, 7, false);
    m_app.MoveLevel(49, 0);
    ASSERT_EQ(m_app.SaveRom(), 0);
    EXPECT_EQ(ReadBytes(editorRom), ReadBytes(toolRom));
    if (wxFileExists(OffsetsConfigPath()))
        wxRemoveFile(OffsetsConfigPath());
}

}  // namespace
