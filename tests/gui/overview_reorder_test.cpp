// The overview as a list to reorder: where a drag drops (a line for a
// move, an outline for a copy), the picture that follows the pointer, the
// scrolling near an edge, the columns its sash gives it, the Level menu's
// slot commands, and a level view that stays whole beside the panels.

#include <cstring>
#include <functional>

#include <wx/display.h>
#include <wx/scrolwin.h>

#include "tests/gui/gui_test_support.h"
#include "tests/gui/slot_dialog_answer.h"
#include "level/level_history.h"
#include "ui/level_canvas.h"
#include "ui/level_overview.h"
#include "ui/panel_sash.h"

namespace {

bool SameLevels(const LevelSet& a, const LevelSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameRecord(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class OverviewReorderTest : public LoadedDocumentTest
{
protected:
    void SetUp() override
    {
        LoadedDocumentTest::SetUp();
        m_overview = m_frame->Overview();
        m_frame->Show();
        // On the screen whole, whatever size an earlier test left.
        const wxRect area = wxDisplay(0U).GetClientArea();
        if (!area.Contains(m_frame->GetRect())) {
            m_frame->SetSize(area.Intersect(m_frame->GetRect()));
            PumpUntil([this, area] { return area.Contains(m_frame->GetRect()); });
        }
        m_frame->ShowOverview(true);
        ASSERT_TRUE(PumpUntil([this] { return m_overview->GetClientSize().y > 0; }))
            << "the overview was not given a size";
        m_frame->SetOverviewWidth(0, false);  // two columns
        m_overview->Scroll(0, 0);
    }

    void TearDown() override
    {
        if (wxWindow::GetCapture() == m_overview)
            Mouse(wxEVT_LEFT_UP, m_press);
        m_frame->ShowOverview(false);
        m_frame->ShowBudget(false);
        m_frame->ShowRowCosts(false);
        m_frame->SetZoom(1);
        LoadedDocumentTest::TearDown();
    }

    void Mouse(wxEventType type, const wxPoint& at, bool control = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(m_overview);
        event.SetPosition(at);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetControlDown(control);
        m_overview->HandleWindowEvent(event);
    }

    // A point in the left or right half of `level`'s thumbnail.
    wxPoint On(int level, bool right) const
    {
        const wxRect item = m_overview->ItemRect(level);
        return wxPoint(item.x + item.width * (right ? 3 : 1) / 4, item.y + item.height / 2);
    }

    // Presses on `level` and moves far enough to start a drag at `to`.
    void StartDrag(int level, const wxPoint& to, bool control = false)
    {
        m_press = On(level, false);
        Mouse(wxEVT_LEFT_DOWN, m_press);
        Mouse(wxEVT_MOTION, to, control);
    }

    LevelOverview* m_overview = nullptr;
    wxPoint m_press;
};

TEST_F(OverviewReorderTest, TheDropPlaceIsTheGapUnderThePointerForAMoveAndTheSlotForACopy)
{
    ASSERT_EQ(m_overview->Columns(), 2);
    struct Case {
        const char* name;
        int from;
        int over;    // the thumbnail under the pointer
        bool right;  // in its right half
        bool copy;
        int slot;    // where the level ends, -1 for no drop
    };
    const Case cases[] = {
        {"later, right half: after it", 2, 7, true, false, 7},
        {"later, left half: before it", 2, 7, false, false, 6},
        {"earlier, left half: before it", 7, 2, false, false, 2},
        {"earlier, right half: after it", 7, 2, true, false, 3},
        {"first column, left half: before it", 9, 4, false, false, 4},
        {"its own thumbnail", 2, 2, false, false, -1},
        {"the gap after itself", 2, 3, false, false, -1},
        {"a copy onto another slot", 2, 7, false, true, 7},
        {"a copy, either half", 7, 2, true, true, 2},
        {"a copy onto itself", 2, 2, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelOverview::DropPlace drop =
            m_overview->DropAt(c.from, On(c.over, c.right), c.copy);
        EXPECT_EQ(drop.slot, c.slot);
        EXPECT_EQ(drop.copy, c.copy);
        if (c.slot < 0)
            continue;
        const wxRect item = m_overview->ItemRect(c.over);
        if (c.copy) {
            // An outline around the slot's thumbnail, inside its box.
            EXPECT_TRUE(item.Contains(drop.mark)) << "outline outside the slot";
            EXPECT_GT(drop.mark.width, item.width / 2);
        } else {
            // A thin upright line on the thumbnail's left or right edge.
            const int edge = c.right ? item.GetRight() + 1 : item.x;
            EXPECT_LE(drop.mark.x, edge);
            EXPECT_GE(drop.mark.GetRight() + 1, edge);
            EXPECT_LT(drop.mark.width, 8);
            EXPECT_GT(drop.mark.height, item.height / 2);
            EXPECT_GE(drop.mark.y, item.y);
            EXPECT_LE(drop.mark.GetBottom(), item.GetBottom());
        }
    }
    // Past the last thumbnail: the end of the list.
    const wxRect last = m_overview->ItemRect(kLevelCount - 1);
    EXPECT_EQ(m_overview->DropAt(0, wxPoint(last.x, last.GetBottom() + 5), false).slot,
              kLevelCount - 1);
}

TEST_F(OverviewReorderTest, ADragShowsItsDropPlaceAndAFaintPictureAndDropsWhereItShows)
{
    const LevelSet before = m_app.Levels();
    StartDrag(7, On(2, false));
    EXPECT_EQ(wxWindow::GetCapture(), m_overview);
    EXPECT_EQ(m_overview->ShownDrop().slot, 2);
    EXPECT_FALSE(m_overview->ShownDrop().copy);
    // The picture, the size of a thumbnail, is under the pointer and
    // moves with it.
    const wxRect ghost = m_overview->GhostRect();
    EXPECT_EQ(ghost.GetSize(), m_overview->Thumbnail(7).GetSize());
    EXPECT_TRUE(ghost.Contains(On(2, false)));

    // Ctrl held: the outlined slot of a copy; let go: the line again.
    Mouse(wxEVT_MOTION, On(4, true), true);
    EXPECT_TRUE(m_overview->ShownDrop().copy);
    EXPECT_EQ(m_overview->ShownDrop().slot, 4);
    EXPECT_EQ(m_overview->GhostRect().GetPosition() - ghost.GetPosition(),
              On(4, true) - On(2, false));
    Mouse(wxEVT_MOTION, On(2, false));
    EXPECT_FALSE(m_overview->ShownDrop().copy);

    // The drop moves level 8 before level 3: 3..7 shift one down.
    Mouse(wxEVT_LEFT_UP, On(2, false));
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(m_overview->ShownDrop().slot, -1);
    EXPECT_TRUE(m_overview->GhostRect().IsEmpty());
    const LevelSet& now = m_app.Levels();
    EXPECT_TRUE(SameRecord(now.levels[2], before.levels[7]));
    for (int slot = 3; slot <= 7; ++slot)
        EXPECT_TRUE(SameRecord(now.levels[slot], before.levels[slot - 1])) << "slot " << slot;
    EXPECT_EQ(m_frame->CurrentLevel(), 2);
    m_app.Undo();
    EXPECT_TRUE(SameLevels(m_app.Levels(), before));
}

// The timer's ticks are called here one by one: pumping the events while a
// drag holds the mouse could end it (the X server may take the grab).
TEST_F(OverviewReorderTest, ADragNearTheBottomOrTopEdgeScrollsThePanelUntilItsEnd)
{
    const size_t steps = m_app.History().UndoCount();
    const wxSize client = m_overview->GetClientSize();
    ASSERT_GT(m_overview->GetVirtualSize().y, client.y) << "nothing to scroll";

    // Near the bottom edge each tick scrolls down, and the drop place
    // follows the thumbnails that come under the pointer.
    const wxPoint bottom(client.x / 4, client.y - 2);
    StartDrag(0, bottom);
    EXPECT_TRUE(m_overview->IsAutoScrolling());
    const int before = m_overview->DropAt(0, bottom, false).slot;
    for (int tick = 1; tick <= 6; ++tick) {
        m_overview->AutoScrollStep();
        EXPECT_EQ(m_overview->GetViewStart().y, tick);
    }
    EXPECT_EQ(m_overview->ShownDrop().slot, m_overview->DropAt(0, bottom, false).slot);
    EXPECT_GT(m_overview->ShownDrop().slot, before);
    EXPECT_TRUE(m_overview->IsAutoScrolling());

    // In the middle it stops.
    Mouse(wxEVT_MOTION, wxPoint(client.x / 4, client.y / 2));
    EXPECT_FALSE(m_overview->IsAutoScrolling());

    // Near the top edge it scrolls back, and stops at the top.
    Mouse(wxEVT_MOTION, wxPoint(client.x / 4, 1));
    EXPECT_TRUE(m_overview->IsAutoScrolling());
    for (int tick = 0; tick < 10 && m_overview->IsAutoScrolling(); ++tick)
        m_overview->AutoScrollStep();
    EXPECT_EQ(m_overview->GetViewStart().y, 0);
    EXPECT_FALSE(m_overview->IsAutoScrolling()) << "the timer ran on at the top";

    // Dropped where it was taken: nothing changes.
    Mouse(wxEVT_LEFT_UP, m_press);
    EXPECT_EQ(m_app.History().UndoCount(), steps);
    EXPECT_FALSE(m_overview->IsAutoScrolling());
}

TEST_F(OverviewReorderTest, TheSashGivesTheOverviewColumnsAndItsWidthIsRemembered)
{
    const int item = m_overview->ItemRect(0).width;
    const wxSize border = m_overview->GetSize() - m_overview->GetClientSize();
    for (int columns : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << columns << " columns");
        m_frame->SetOverviewWidth(m_overview->WidthForColumns(columns) + border.x, false);
        ASSERT_TRUE(PumpUntil([this, columns] { return m_overview->Columns() == columns; }))
            << "columns " << m_overview->Columns();
        EXPECT_EQ(m_overview->ItemRect(columns - 1).y, m_overview->ItemRect(0).y);
        EXPECT_GT(m_overview->ItemRect(columns).y, m_overview->ItemRect(0).y);
        // Every thumbnail in reach.
        EXPECT_GE(m_overview->GetVirtualSize().y,
                  m_overview->ItemRect(kLevelCount - 1).GetBottom() + 1
                      - m_overview->ItemRect(0).y);
    }
    // Never narrower than two columns.
    m_frame->SetOverviewWidth(10, false);
    EXPECT_TRUE(PumpUntil([this] { return m_overview->Columns() == 2; }));

    // A drag of the sash one thumbnail to the left: a column more, and
    // the width is stored.
    PanelSash* sash = m_frame->OverviewSash();
    ASSERT_NE(sash, nullptr);
    EXPECT_TRUE(sash->IsShown());
    const int before = m_frame->OverviewWidth();
    // The pointer's place on the screen, in the sash's client pixels as
    // they are when the event comes (the sash moves with the width).
    const wxPoint press = sash->ClientToScreen(wxPoint(3, 20));
    auto at = [sash](const wxPoint& screen) { return sash->ScreenToClient(screen); };
    SendMouse(sash, wxEVT_LEFT_DOWN, at(press).x, at(press).y);
    const wxPoint left = press - wxPoint(item, 0);
    SendMouse(sash, wxEVT_MOTION, at(left).x, at(left).y);
    SendMouse(sash, wxEVT_LEFT_UP, at(left).x, at(left).y);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(m_frame->OverviewWidth(), before + item);
    EXPECT_TRUE(PumpUntil([this] { return m_overview->Columns() == 3; }))
        << "columns " << m_overview->Columns();
    EXPECT_EQ(m_app.AppSettings().OverviewWidth(), before + item);

    // A new window shows the overview at the width remembered.
    MainFrame* other =
        new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
    EXPECT_EQ(other->Overview()->GetMinSize().x, before + item);
    other->Destroy();
    EXPECT_TRUE(PumpUntil([other] { return !wxTopLevelWindows.Find(other); }));

    // Hidden with the overview.
    m_frame->ShowOverview(false);
    EXPECT_FALSE(sash->IsShown());
}

// Each item runs the overview's command on the level shown: the same
// levels, the same one undo step.
TEST_F(OverviewReorderTest, TheLevelMenusSlotCommandsAreTheOverviewsOnTheShownLevel)
{
    struct Case {
        int menuId;
        int overviewId;
        const char* prompt;  // "" for Clear, which asks nothing
        const char* step;
    };
    const Case cases[] = {
        {MainFrame::ID_MOVE_LEVEL_TO, LevelOverview::ID_MOVE_TO, "Move level 5 to slot (1-50):",
         "Move"},
        {MainFrame::ID_SWAP_LEVEL_WITH, LevelOverview::ID_SWAP_WITH,
         "Swap level 5 with slot (1-50):", "Swap"},
        {MainFrame::ID_COPY_LEVEL_TO, LevelOverview::ID_COPY_TO, "Copy level 5 to slot (1-50):",
         "Copy"},
        {MainFrame::ID_CLEAR_LEVEL, LevelOverview::ID_CLEAR, "", "Clear"},
    };
    const LevelSet before = m_app.Levels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        m_frame->GoToLevel(4, false);
        const size_t steps = m_app.History().UndoCount();
        auto run = [&](const std::function<void()>& command) {
            if (*c.prompt != '\0') {
                wxTEST_DIALOG(command(), AnswerSlotDialog(c.prompt, 5, 12));
            } else {
                command();
            }
        };
        run([&] {
            wxCommandEvent item(wxEVT_MENU, c.menuId);
            item.SetEventObject(m_frame);
            m_frame->ProcessWindowEvent(item);
        });
        const LevelSet fromMenu = m_app.Levels();
        EXPECT_FALSE(SameLevels(fromMenu, before));
        EXPECT_EQ(m_app.History().UndoCount(), steps + 1);
        EXPECT_STREQ(EditKindName(m_app.History().UndoKind()), c.step);
        m_app.Undo();
        ASSERT_TRUE(SameLevels(m_app.Levels(), before));

        run([&] { m_overview->ApplyMenuCommand(c.overviewId, 4); });
        EXPECT_TRUE(SameLevels(m_app.Levels(), fromMenu));
        m_app.Undo();
        ASSERT_TRUE(SameLevels(m_app.Levels(), before));
    }
}

// The panels beside the level view take room from it; the window grows
// for them, within the work area, and what still does not fit scrolls.
TEST_F(OverviewReorderTest, TheLevelViewStaysWholeWithThePanelsShownAtTheFirstWindowSize)
{
    m_frame->ShowOverview(false);
    m_app.AppSettings().SetOverviewWidth(0);
    struct Case {
        const char* name;
        int zoom;
        bool rowCosts;
        bool budget;
    };
    const Case cases[] = {
        {"overview", 1, false, false},
        {"overview at 32 pixels a cell", 2, false, false},
        {"overview, row costs and budget", 1, true, true},
        {"overview, row costs and budget at 32 pixels a cell", 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window as it first opens, without settings.
        Settings& settings = m_app.AppSettings();
        settings.SetZoom(16);
        settings.SetOverviewShown(false);
        settings.SetRowCostsShown(false);
        MainFrame* frame =
            new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
        frame->Show();
        frame->GoToLevel(0, true);
        frame->SetZoom(c.zoom);
        frame->ShowRowCosts(c.rowCosts);
        frame->ShowBudget(c.budget);
        frame->ShowOverview(true);
        LevelCanvas* canvas = frame->Canvas();
        wxScrolledWindow* viewport = frame->Viewport();
        auto whole = [&] {
            const wxRect seen(wxPoint(0, 0), viewport->GetClientSize());
            return seen.Contains(canvas->GetRect());
        };
        PumpUntil(whole, 1500);
        // Made after the load, the overview drew its pictures when shown.
        EXPECT_TRUE(frame->Overview()->Thumbnail(kLevelCount - 1).IsOk());
        const wxRect area = wxDisplay(0U).GetClientArea();
        EXPECT_TRUE(area.Contains(frame->GetRect()))
            << "the window left the work area: " << frame->GetRect().width << " x "
            << frame->GetRect().height;
        if (frame->GetSize().x < area.width && frame->GetSize().y < area.height) {
            EXPECT_TRUE(whole()) << "clipped: the viewport holds "
                                 << viewport->GetClientSize().x << " x "
                                 << viewport->GetClientSize().y;
        } else {
            // The screen is full: every cell in reach by scrolling.
            EXPECT_GE(viewport->GetVirtualSize().x, canvas->GetSize().x);
            EXPECT_GE(viewport->GetVirtualSize().y, canvas->GetSize().y);
        }
        frame->Destroy();
        EXPECT_TRUE(PumpUntil([frame] { return !wxTopLevelWindows.Find(frame); }));
    }
}

}  // namespace
