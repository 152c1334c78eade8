// The views on a screen scaled above 100 % (Windows at 125, 150, 200 %):
// cells of a whole number of pixels, the pictures brought to them by
// nearest neighbour, the pointer mapped at that size. GTK scales a window
// whole, so here the sizes are set as a DPI change sets them.

#include <cstring>
#include <string>

#include "gfx/level_raster.h"
#include "tests/gui/gui_test_support.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"

namespace {

// Whether `image` is exactly `expected` (same size, same pixels); names
// the first pixel that differs.
testing::AssertionResult SamePicture(const wxImage& image, const RgbImage& expected)
{
    if (image.GetWidth() != expected.width || image.GetHeight() != expected.height)
        return testing::AssertionFailure()
            << "size " << image.GetWidth() << " x " << image.GetHeight() << ", expected "
            << expected.width << " x " << expected.height;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (std::memcmp(image.GetData() + (size_t(y) * size_t(expected.width) + size_t(x)) * 3,
                            expected.Pixel(x, y), 3) != 0)
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        }
    }
    return testing::AssertionSuccess();
}

class ScreenScaleTest : public LoadedDocumentTest
{
protected:
    void TearDown() override
    {
        // The next tests see the window at 100 %.
        m_canvas->SetBaseCell(kSmallCellPixels);
        m_canvas->SetZoom(1);
        m_frame->Picker()->SetCellPixels(kLargeCellPixels);
        m_frame->Preview()->SetCellPixels(kLargeCellPixels);
        LoadedDocumentTest::TearDown();
    }

    // Level 0 as the raster draws it at `cell` pixels a cell.
    RgbImage LevelAt(int cell) const
    {
        return m_app.Graphics().m_raster.AtSize(cell).DrawLevel(m_app.Levels(), 0);
    }
};

TEST_F(ScreenScaleTest, LevelViewDrawsAndMapsWholePixelCellsAtEachBaseCell)
{
    for (const int base : {20, 24, 32, 16}) {
        SCOPED_TRACE("base cell " + std::to_string(base));
        m_canvas->SetZoom(1);
        m_canvas->SetBaseCell(base);
        EXPECT_EQ(m_canvas->CellPixels(), base);
        EXPECT_EQ(m_canvas->GetClientSize(), wxSize(kMapColumns * base, kMapRows * base));
        EXPECT_TRUE(SamePicture(m_canvas->BackStoreImage(), LevelAt(base)));

        // The last pixel of a cell still falls in it; the next is the next
        // cell's. The back store shows the change at the same size.
        m_app.SelectKind(2);
        SendMouse(m_canvas, wxEVT_LEFT_DOWN, 6 * base - 1, 4 * base - 1);
        SendMouse(m_canvas, wxEVT_LEFT_UP, 6 * base - 1, 4 * base - 1);
        EXPECT_EQ(m_app.Levels().levels[0].Cell(5, 3), 2);
        EXPECT_NE(m_app.Levels().levels[0].Cell(6, 3), 2);
        EXPECT_TRUE(SamePicture(m_canvas->BackStoreImage(), LevelAt(base)));

        // The zoom multiplies the base cell.
        m_canvas->SetZoom(2);
        EXPECT_EQ(m_canvas->CellPixels(), 2 * base);
        m_app.SelectKind(4);
        SendMouse(m_canvas, wxEVT_LEFT_DOWN, 2 * base * 9 + 1, 2 * base * 7 - 1);
        SendMouse(m_canvas, wxEVT_LEFT_UP, 2 * base * 9 + 1, 2 * base * 7 - 1);
        EXPECT_EQ(m_app.Levels().levels[0].Cell(9, 6), 4);
        m_app.StartHistory();
    }
}

TEST_F(ScreenScaleTest, StampIsDrawnWithTheCellPicturesOfTheBaseCell)
{
    constexpr int kBase = 24;
    m_canvas->SetBaseCell(kBase);
    CellBlock block;
    block.width = 1;
    block.height = 1;
    block.cells = {7};
    m_canvas->StartPaste(block);
    // The stamp follows the pointer to cell (3, 2).
    SendMouse(m_canvas, wxEVT_MOTION, 3 * kBase + 5, 2 * kBase + 5);
    const wxSize size = m_canvas->GetClientSize();
    const wxImage drawn = DrawToImage(size.x, size.y, *wxRED, [this, size](wxDC& dc) {
        m_canvas->Draw(dc, wxRegion(0, 0, size.x, size.y));
    });
    const LevelRaster raster = m_app.Graphics().m_raster.AtSize(kBase);
    RgbImage cell(kBase, kBase);
    raster.DrawCell(7, cell, 0, 0);
    // Inside the stamp's outline (two pixels wide on each side).
    for (int y = 2; y < kBase - 2; ++y) {
        for (int x = 2; x < kBase - 2; ++x) {
            ASSERT_EQ(std::memcmp(drawn.GetData()
                                      + (size_t(2 * kBase + y) * size_t(size.x) + size_t(3 * kBase + x)) * 3,
                                  cell.Pixel(x, y), 3),
                      0)
                << "stamp pixel (" << x << ", " << y << ")";
        }
    }
    m_canvas->CancelToolAction();
}

TEST_F(ScreenScaleTest, PickerAndPreviewDrawAndMapTheirCellsAtTheSizeSet)
{
    constexpr int kCell = 48;
    TilePicker* picker = m_frame->Picker();
    picker->SetCellPixels(kCell);
    EXPECT_EQ(picker->GetClientSize(), wxSize(kCellCodes * kCell, kCell));
    const wxImage strip = DrawToImage(kCellCodes * kCell, kCell, *wxRED,
                                      [picker](wxDC& dc) { picker->Draw(dc); });
    const LevelRaster raster = m_app.Graphics().m_raster.AtSize(kCell);
    RgbImage expected(raster.StripWidth(), kCell);
    for (int kind = 0; kind < kCellCodes; ++kind)
        raster.DrawCell(kind, expected, kind * kCell, 0);
    EXPECT_TRUE(SamePicture(strip, expected));

    SendMouse(picker, wxEVT_LEFT_DOWN, 4 * kCell - 1, kCell / 2);
    EXPECT_EQ(m_frame->CurrentKind(), 3);
    SendMouse(picker, wxEVT_LEFT_DOWN, 4 * kCell, kCell / 2);
    EXPECT_EQ(m_frame->CurrentKind(), 4);

    TilePreview* preview = m_frame->Preview();
    preview->SetCellPixels(kCell);
    EXPECT_EQ(preview->GetClientSize(), wxSize(kCell, kCell));
    const wxImage shown =
        DrawToImage(kCell, kCell, *wxRED, [preview](wxDC& dc) { preview->Draw(dc); });
    RgbImage four(kCell, kCell);
    raster.DrawCell(4, four, 0, 0);
    EXPECT_TRUE(SamePicture(shown, four));
}

TEST_F(ScreenScaleTest, DpiChangeLaysTheWindowOutForTheViewsNewSizes)
{
    // As on Windows: the views take their sizes first, then the window
    // hears of the change.
    m_canvas->SetBaseCell(32);
    wxDPIChangedEvent event(wxSize(96, 96), wxSize(192, 192));
    event.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(event);
    PumpEventsFor(50);
    const wxRect canvas(m_canvas->GetScreenPosition(), m_canvas->GetSize());
    const wxRect client(m_frame->ClientToScreen(wxPoint(0, 0)), m_frame->GetClientSize());
    EXPECT_TRUE(client.Contains(canvas)) << "the level view of " << canvas.width << " x "
                                         << canvas.height << " is cut by the window";
    EXPECT_GE(m_frame->GetMinClientSize().x, kMapColumns * 32);
}

}  // namespace
