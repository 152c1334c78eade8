// The whole road of an edit driven by the real pointer through the
// windowing system: a click on the picker, then a press, a drag and a
// release on the canvas.

#include <memory>

#include <wx/dcscreen.h>
#include <wx/uiaction.h>

#include "level/geometry.h"
#include "tests/gui/gui_test_support.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"

namespace {

// What the screen shows of a window's client area.
wxImage ScreenPixels(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    wxBitmap bitmap(size.x, size.y, -1);
    {
        wxMemoryDC dc(bitmap);
        wxScreenDC screen;
        dc.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
}

// The client position of the last motion event `window` received, or
// wxDefaultPosition before the first (its own motion handler still runs).
// A motion at the point the pointer was moved to shows that the window is
// mapped where the test thinks it is and that the pointer's events reach it.
std::shared_ptr<wxPoint> WatchMotion(wxWindow* window)
{
    auto last = std::make_shared<wxPoint>(wxDefaultPosition);
    window->Bind(wxEVT_MOTION, [last](wxMouseEvent& event) {
        *last = event.GetPosition();
        event.Skip();
    });
    return last;
}

}  // namespace

TEST_F(LoadedDocumentTest, RealPointerStrokeChangesTheModelAndThePicture)
{
    const auto pickerMotion = WatchMotion(m_frame->Picker());
    const auto canvasMotion = WatchMotion(m_canvas);
    m_frame->Show();
    m_frame->Raise();
    // The pointer can reach the views once the windowing system has mapped
    // them; where they are on the screen is checked by each move below.
    ASSERT_TRUE(PumpUntil([this] {
        return m_frame->IsShownOnScreen() && m_canvas->IsShownOnScreen() &&
               m_frame->Picker()->IsShownOnScreen();
    })) << "the main window and its views were not shown on the screen";

    wxUIActionSimulator pointer;
    // Moves the pointer to `client` of `window` and waits until the window
    // has received the motion to that point.
    auto moveTo = [&pointer](wxWindow* window, const std::shared_ptr<wxPoint>& motion,
                             wxPoint client) {
        pointer.MouseMove(window->ClientToScreen(client));
        return PumpUntil([&] { return *motion == client; });
    };

    // Pick kind 7 with a click on the picker.
    ASSERT_TRUE(moveTo(m_frame->Picker(), pickerMotion, wxPoint(7 * 32 + 10, 16)))
        << "the pointer's motion did not reach the picker";
    pointer.MouseClick();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->CurrentKind() == 7; }))
        << "the click on the picker did not choose kind 7";
    EXPECT_EQ(m_frame->Preview()->Kind(), 7);

    // Cells (3, 2) and (4, 2) of level 1 hold other kinds; (6, 2) is left
    // alone.
    const LevelRecord& rec = m_app.Levels().levels[0];
    ASSERT_NE(rec.Cell(3, 2), 7);
    ASSERT_NE(rec.Cell(4, 2), 7);
    const uint8_t untouched = rec.Cell(6, 2);
    ASSERT_NE(untouched, 7);

    ASSERT_TRUE(moveTo(m_canvas, canvasMotion, CellCentre(3, 2)))
        << "the pointer's motion did not reach cell (3, 2) of the level view";
    pointer.MouseDown();
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->IsDragging(); }))
        << "the press on the level view did not start a stroke";
    EXPECT_EQ(rec.Cell(3, 2), 7);
    EXPECT_TRUE(m_app.IsModified());
    ASSERT_TRUE(moveTo(m_canvas, canvasMotion, CellCentre(4, 2)))
        << "the drag's motion did not reach cell (4, 2) of the level view";
    ASSERT_TRUE(moveTo(m_canvas, canvasMotion, CellCentre(4, 2) + wxPoint(4, 3)))
        << "the drag's motion within cell (4, 2) did not reach the level view";
    EXPECT_EQ(rec.Cell(4, 2), 7);
    pointer.MouseUp();
    ASSERT_TRUE(PumpUntil([this] { return !m_canvas->IsDragging(); }))
        << "the release did not end the stroke";
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);

    // After the release the pointer paints nothing more.
    ASSERT_TRUE(moveTo(m_canvas, canvasMotion, CellCentre(6, 2)))
        << "the motion after the release did not reach cell (6, 2) of the level view";
    EXPECT_EQ(rec.Cell(6, 2), untouched);

    const wxImage back = m_canvas->BackStoreImage();
    EXPECT_TRUE(CellShows(back, 3, 2, 7));
    EXPECT_TRUE(CellShows(back, 4, 2, 7));
    EXPECT_TRUE(CellShows(back, 6, 2, untouched));

    // And the window has painted the changed cells from the back store.
    // (The theme draws the sunken border's rounded corners over a few
    // corner pixels of the client area; these cells are well inside.)
    EXPECT_TRUE(PumpUntil([this] {
        const wxImage screen = ScreenPixels(m_canvas);
        return CellShows(screen, 3, 2, 7) && CellShows(screen, 4, 2, 7);
    })) << "the level view did not paint the changed cells on the screen";
    const wxImage screen = ScreenPixels(m_canvas);
    EXPECT_TRUE(CellShows(screen, 3, 2, 7));
    EXPECT_TRUE(CellShows(screen, 4, 2, 7));
    EXPECT_TRUE(SameBlock(screen, 16, 16, back, 16, 16, 416, 192));
}
