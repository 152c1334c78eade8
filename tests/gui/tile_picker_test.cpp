#include <wx/settings.h>

#include "level/geometry.h"
#include "tests/gui/gui_test_support.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"

namespace {

struct Click {
    int x;
    int kind;
};

// Pointer positions on the picker and the kind each selects.
const Click kClicks[] = {
    {0, 0}, {31, 0}, {32, 1}, {100, 3}, {287, 8}, {288, 9}, {319, 9},
    {320, 0},  // past the last kind: kind 0
    {-40, 0},  // left of the first
};

void ExpectClicksSelect(MainFrame* frame)
{
    for (wxEventType button : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN}) {
        for (const Click& click : kClicks) {
            SCOPED_TRACE(testing::Message() << (button == wxEVT_LEFT_DOWN ? "left" : "right")
                                            << " press at x = " << click.x);
            // Start from another kind so that the press has something to do.
            frame->SelectKind(click.kind == 5 ? 6 : 5);
            SendMouse(frame->Picker(), button, click.x, 16);
            EXPECT_EQ(frame->CurrentKind(), click.kind);
            EXPECT_EQ(frame->Preview()->Kind(), click.kind);
            EXPECT_EQ(frame->Canvas()->Kind(), click.kind);
        }
    }
}

wxImage PickerPicture(MainFrame* frame)
{
    return DrawToImage(320, 32, *wxRED, [frame](wxDC& dc) { frame->Picker()->Draw(dc); });
}

wxImage PreviewPicture(MainFrame* frame)
{
    return DrawToImage(32, 32, *wxRED, [frame](wxDC& dc) { frame->Preview()->Draw(dc); });
}

}  // namespace

TEST_F(LoadedDocumentTest, PickerSelectsTheKindUnderThePointerWithEitherButton)
{
    ExpectClicksSelect(m_frame);
}

TEST_F(LoadedDocumentTest, PickerSelectsBeforeALoadWhileTheViewsStayBlank)
{
    ResetToNoRom();
    ExpectClicksSelect(m_frame);

    SendMouse(m_frame->Picker(), wxEVT_LEFT_DOWN, 7 * 32 + 5, 3);
    ASSERT_EQ(m_frame->CurrentKind(), 7);
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    EXPECT_TRUE(BlockIsColour(PickerPicture(m_frame), 0, 0, 320, 32, workspace));
    EXPECT_TRUE(BlockIsColour(PreviewPicture(m_frame), 0, 0, 32, 32, workspace));

    // The next load starts again from kind 0.
    LoadFixtureDocument(kFixturePath);
    EXPECT_EQ(m_frame->CurrentKind(), 0);
    EXPECT_EQ(m_frame->Preview()->Kind(), 0);
}

TEST_F(LoadedDocumentTest, PickerShowsTheTenKindsAndThePreviewTheSelectedOne)
{
    const wxImage large = *m_app.Graphics().m_largeImage;  // shares the pixels
    EXPECT_TRUE(SameBlock(PickerPicture(m_frame), 0, 0, large, 0, 0, 320, 32));

    // A right press on the player's cell of the canvas: the preview shows
    // the player, the picker is unchanged.
    SendMouse(m_canvas, wxEVT_RIGHT_DOWN, CellCentre(20, 12).x, CellCentre(20, 12).y);
    EXPECT_TRUE(SameBlock(PreviewPicture(m_frame), 0, 0, large, 32 * kPlayerCode, 0, 32, 32));
    EXPECT_TRUE(SameBlock(PickerPicture(m_frame), 0, 0, large, 0, 0, 320, 32));

    // A load with other graphics changes both.
    LoadFixtureDocument("/fixture/second.nes", 1);
    const wxImage second = *m_app.Graphics().m_largeImage;
    EXPECT_FALSE(SameBlock(second, 0, 0, large, 0, 0, 32, 32));
    EXPECT_TRUE(SameBlock(PickerPicture(m_frame), 0, 0, second, 0, 0, 320, 32));
    EXPECT_TRUE(SameBlock(PreviewPicture(m_frame), 0, 0, second, 0, 0, 32, 32));
}

TEST_F(LoadedDocumentTest, PressesOnThePreviewDoNothing)
{
    m_frame->SelectKind(4);
    SendMouse(m_frame->Preview(), wxEVT_LEFT_DOWN, 20, 20);
    SendMouse(m_frame->Preview(), wxEVT_RIGHT_DOWN, 20, 20);
    EXPECT_EQ(m_frame->CurrentKind(), 4);
    EXPECT_FALSE(m_app.IsModified());
}
