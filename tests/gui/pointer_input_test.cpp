// The whole road of an edit driven by the real pointer through the
// windowing system: a click on the picker, then a press, a drag and a
// release on the canvas.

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

}  // namespace

TEST_F(LoadedDocumentTest, RealPointerStrokeChangesTheModelAndThePicture)
{
    m_frame->Show();
    m_frame->Raise();
    PumpEventsFor(200);

    wxUIActionSimulator pointer;
    auto moveTo = [&pointer](wxWindow* window, wxPoint client) {
        pointer.MouseMove(window->ClientToScreen(client));
        PumpEventsFor(50);
    };

    // Pick kind 7 with a click on the picker.
    moveTo(m_frame->m_picker, wxPoint(7 * 32 + 10, 16));
    pointer.MouseClick();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->m_currentKind == 7; }));
    EXPECT_EQ(m_frame->m_preview->Kind(), 7);

    // Cells (3, 2) and (4, 2) of level 1 hold other kinds; (6, 2) is left
    // alone.
    const LevelRecord& rec = m_app.Levels().levels[0];
    ASSERT_NE(rec.Cell(3, 2), 7);
    ASSERT_NE(rec.Cell(4, 2), 7);
    const uint8_t untouched = rec.Cell(6, 2);
    ASSERT_NE(untouched, 7);

    moveTo(m_canvas, CellCentre(3, 2));
    pointer.MouseDown();
    ASSERT_TRUE(PumpUntil([this] { return m_canvas->IsDragging(); }));
    EXPECT_EQ(rec.Cell(3, 2), 7);
    EXPECT_TRUE(m_app.IsModified());
    moveTo(m_canvas, CellCentre(4, 2));
    moveTo(m_canvas, CellCentre(4, 2) + wxPoint(4, 3));
    EXPECT_EQ(rec.Cell(4, 2), 7);
    pointer.MouseUp();
    ASSERT_TRUE(PumpUntil([this] { return !m_canvas->IsDragging(); }));
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);

    // After the release the pointer paints nothing more.
    moveTo(m_canvas, CellCentre(6, 2));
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
    }));
    const wxImage screen = ScreenPixels(m_canvas);
    EXPECT_TRUE(CellShows(screen, 3, 2, 7));
    EXPECT_TRUE(CellShows(screen, 4, 2, 7));
    EXPECT_TRUE(SameBlock(screen, 16, 16, back, 16, 16, 416, 192));
}
