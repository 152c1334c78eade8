// The window that fits: the first window's zoom and size from its screen
// (run on screens of 1,280 x 1,024 and 1,024 x 768 by the CMake entries
// gui_first_window_*), Zoom to Fit, Ctrl+wheel zooming around the pointer,
// and the grid's two tones.

#include <string>
#include <utility>
#include <vector>

#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>

#include "level/level_codec.h"
#include "tests/gui/gui_test_support.h"
#include "ui/level_grid.h"
#include "ui/status_texts.h"
#include "ui/tile_picker.h"

namespace {

// The level view is whole in its viewport: nothing of it scrolled away.
testing::AssertionResult ShowsTheLevelWhole(const MainFrame* frame)
{
    const wxSize room = frame->Viewport()->GetClientSize();
    const wxRect view = frame->Canvas()->GetRect();
    if (view.x >= 0 && view.y >= 0 && view.GetRight() < room.x && view.GetBottom() < room.y)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "level view at " << view.x << ", " << view.y << " size " << view.width << " x "
           << view.height << " in a room of " << room.x << " x " << room.y;
}

TEST(FirstWindowTest, TakesTheLargestZoomThatFitsItsScreenAndShowsEverythingWhole)
{
    ForgetSettings();
    OwnFrame frame;
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(frame.Get()));
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(frame.Get())).GetClientArea();
    SCOPED_TRACE(testing::Message() << "work area " << area.width << " x " << area.height);

    // The two screens this test is run on; on another only what follows.
    if (area.GetSize() == wxSize(1280, 1024)) {
        EXPECT_EQ(frame->Zoom(), 2);
    } else if (area.GetSize() == wxSize(1024, 768)) {
        EXPECT_EQ(frame->Zoom(), 1);
    }
    EXPECT_FALSE(wxGetApp().AppSettings().ZoomChosen()) << "the zoom chosen for the screen is kept";

    EXPECT_TRUE(area.Contains(frame->GetRect()))
        << "window " << frame->GetSize().x << " x " << frame->GetSize().y;
    EXPECT_TRUE(ShowsTheLevelWhole(frame.Get()));
    const wxRect picker = frame->Picker()->GetRect();
    EXPECT_LE(picker.GetBottom(), frame->Panel()->GetClientSize().y) << "the kinds cut off";
    EXPECT_LE(picker.GetRight(), frame->Panel()->GetClientSize().x) << "the kinds cut off";

    // Each field shows its longest usual text whole (the budget field is
    // sized for six-digit numbers before a load).
    wxStatusBar* bar = frame->GetStatusBar();
    const std::vector<std::pair<int, wxString>> texts = {
        {MainFrame::STATUS_BUDGET, BitBudgetText(kMaxStreamBits, 888888)},
        {MainFrame::STATUS_BUDGET, BitBudgetText(888888, 888888)},
        {MainFrame::STATUS_LEVEL, LevelShareText(kLevelCount - 1, 1301)},
        {MainFrame::STATUS_POINTER, PointerText(kMapColumns - 1, kMapRows - 1, kPlayerCode)},
        {MainFrame::STATUS_POINTER, PointerText(kMapColumns - 1, kMapRows - 1, 7)},
        {MainFrame::STATUS_TOOL, "Select: " + CellSizeText(kMapColumns, kMapRows)},
        {MainFrame::STATUS_TOOL, "Filled Rectangle"},
        {MainFrame::STATUS_GUARDS, GuardsText(kMaxGuards, 0, 1)},
    };
    for (const auto& [field, text] : texts) {
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        // The bar draws its text a few pixels in from the field's edge.
        EXPECT_LE(bar->GetTextExtent(text).x + 4, rect.width)
            << "field " << field << " cuts \"" << text << "\"";
    }
}

TEST(FirstWindowTest, AChosenZoomIsKeptAndAPlacedWindowTakesTheZoomThatFitsItsView)
{
    ForgetSettings();
    wxGetApp().AppSettings().SetZoom(48);
    {
        OwnFrame frame;
        EXPECT_EQ(frame->Zoom(), 3);
    }

    // A window placed before, at a size too small for 32 pixels a cell and
    // at one large enough for them (fitted to a smaller screen, still so).
    const std::pair<wxSize, int> placed[] = {{wxSize(700, 500), 1}, {wxSize(1100, 800), 2}};
    for (const auto& [size, zoom] : placed) {
        SCOPED_TRACE(testing::Message() << "placed at " << size.x << " x " << size.y);
        ForgetSettings();
        Settings::WindowPlace place;
        place.known = true;
        place.width = size.x;
        place.height = size.y;
        wxGetApp().AppSettings().SetWindow(place);
        OwnFrame frame;
        EXPECT_EQ(frame->Zoom(), zoom);
        EXPECT_FALSE(wxGetApp().AppSettings().ZoomChosen());
    }
}

class WindowFitTest : public LoadedDocumentTest
{
protected:
    void TearDown() override
    {
        m_frame->SetZoom(1);
        m_frame->ShowGrid(false);
        m_frame->SetClientSize(m_frame->GetMinClientSize());
        LoadedDocumentTest::TearDown();
    }

    void ZoomToFit()
    {
        wxCommandEvent command(wxEVT_MENU, MainFrame::ID_ZOOM_TO_FIT);
        command.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(command);
    }

    // Gives the viewport `room` by growing or shrinking the window.
    void GiveViewRoom(const wxSize& room)
    {
        const wxSize change = room - m_frame->Viewport()->GetSize();
        const wxSize wanted = m_frame->GetClientSize() + change;
        m_frame->SetClientSize(wanted);
        ASSERT_TRUE(PumpUntil([this, room] { return m_frame->Viewport()->GetSize() == room; }))
            << "the viewport did not take " << room.x << " x " << room.y;
    }

    // A turn of the wheel over client position `at` of the level view.
    void Wheel(const wxPoint& at, int rotation, bool control)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(m_canvas);
        wheel.SetPosition(at);
        wheel.SetControlDown(control);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        m_canvas->ProcessWindowEvent(wheel);
    }

    // The cell under viewport position `at`.
    wxPoint CellUnder(const wxPoint& at) const
    {
        const wxPoint inView = at - m_canvas->GetPosition();
        return wxPoint(inView.x / m_canvas->CellPixels(), inView.y / m_canvas->CellPixels());
    }
};

TEST_F(WindowFitTest, ZoomToFitTakesTheLargestZoomWholeInTheView)
{
    const wxSize level(kMapColumns * kSmallCellPixels, kMapRows * kSmallCellPixels);
    const wxSize border = m_canvas->GetSize() - m_canvas->GetClientSize();
    struct Case {
        int zoomBefore;
        wxSize room;
        int zoomAfter;
    };
    const Case cases[] = {
        // Just room for 32 pixels a cell, from smaller and larger zooms.
        {1, level * 2 + border, 2},
        {4, level * 2 + border, 2},
        // A pixel short of it.
        {1, level * 2 + border - wxSize(0, 1), 1},
        {3, level * 2 + border - wxSize(1, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoomBefore << ", room " << c.room.x
                                        << " x " << c.room.y);
        m_frame->SetZoom(c.zoomBefore);
        ASSERT_NO_FATAL_FAILURE(GiveViewRoom(c.room));
        ZoomToFit();
        EXPECT_EQ(m_frame->Zoom(), c.zoomAfter);
        EXPECT_EQ(m_app.AppSettings().Zoom(), 16 * c.zoomAfter) << "remembered as chosen";
        PumpUntil([this] { return bool(ShowsTheLevelWhole(m_frame)); }, 1000);
        EXPECT_TRUE(ShowsTheLevelWhole(m_frame));
    }
}

TEST_F(WindowFitTest, CtrlWheelZoomsAroundThePointer)
{
    // The view at its smallest: larger zooms scroll it.
    m_frame->SetClientSize(m_frame->GetMinClientSize());
    PumpEventsFor(50);
    const wxPoint cell(20, 9);
    const wxPoint at = m_canvas->GetPosition() + CellCentre(cell.x, cell.y) + wxPoint(3, 5);
    struct Step {
        int rotation;
        bool control;
        int zoom;
    };
    const Step steps[] = {
        {120, true, 2}, {120, true, 3}, {-120, true, 2},
        {60, true, 2},   // half a notch: not yet
        {60, true, 3},   // the other half
        {-360, true, 1}, // three notches, down to the smallest
        {120, false, 1}, // without Ctrl the wheel scrolls, no zoom
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "rotation " << step.rotation
                                        << (step.control ? " with Ctrl" : ""));
        Wheel(at - m_canvas->GetPosition(), step.rotation, step.control);
        EXPECT_EQ(m_frame->Zoom(), step.zoom);
        EXPECT_EQ(CellUnder(at), cell);
    }
}

// Over black, the light tone shows; over white, the dark one; each in
// runs of kGridRun pixels along the line; inside the cells nothing.
TEST(LevelGridTest, TwoTonesShowOverBlackAndOverWhite)
{
    const int cell = 32;
    for (const wxColour& ground : {*wxBLACK, *wxWHITE}) {
        SCOPED_TRACE(ground == *wxBLACK ? "over black" : "over white");
        const wxImage image = DrawToImage(cell * 3, cell * 2, ground,
                                          [&](wxDC& dc) { DrawLevelGrid(dc, cell, 3, 2); });
        int shown = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            const bool darkRun = (y / kGridRun) % 2 == 0;
            const int line = image.GetRed(cell, y);
            if (ground == *wxBLACK && !darkRun) {
                EXPECT_GE(line, 60) << "y " << y;
                ++shown;
            } else if (ground == *wxWHITE && darkRun) {
                EXPECT_LE(line, 200) << "y " << y;
                ++shown;
            } else {
                EXPECT_EQ(line, ground.Red()) << "y " << y;
            }
            if (y != cell) {  // off the line between the rows
                EXPECT_EQ(image.GetRed(cell + 1, y), ground.Red()) << "beside the line, y " << y;
                EXPECT_EQ(image.GetRed(cell - 1, y), ground.Red()) << "beside the line, y " << y;
            }
        }
        EXPECT_EQ(shown, image.GetHeight() / 2);
        // The line between the rows, too, and none at the map's edges.
        EXPECT_NE(image.GetRed(2 * kGridRun + (ground == *wxBLACK ? kGridRun : 0), cell),
                  ground.Red());
        EXPECT_EQ(image.GetRed(5, 0), ground.Red());
        EXPECT_EQ(image.GetRed(0, 5), ground.Red());
    }
}

}  // namespace
