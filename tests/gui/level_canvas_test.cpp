#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <wx/region.h>
#include <wx/settings.h>

#include "level/geometry.h"
#include "tests/gui/gui_test_support.h"
#include "ui/tile_preview.h"
#include "ui/view_background.h"

namespace {

bool SameLevel(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof(LevelRecord)) == 0;
}

}  // namespace

class LevelCanvasTest : public LoadedDocumentTest
{
protected:
    void Press(int x, int y) { SendMouse(m_canvas, wxEVT_LEFT_DOWN, x, y); }
    void Move(int x, int y) { SendMouse(m_canvas, wxEVT_MOTION, x, y); }
    void Release(int x, int y) { SendMouse(m_canvas, wxEVT_LEFT_UP, x, y); }
    void RightPress(int x, int y) { SendMouse(m_canvas, wxEVT_RIGHT_DOWN, x, y); }
    void PressCell(int col, int row) { Press(CellCentre(col, row).x, CellCentre(col, row).y); }
    void MoveToCell(int col, int row) { Move(CellCentre(col, row).x, CellCentre(col, row).y); }

    const LevelRecord& Level0() const { return m_app.Levels().levels[0]; }
    wxImage Back() const { return m_canvas->BackStoreImage(); }

    // Every cell of the back store shows what the model says.
    testing::AssertionResult BackStoreMatchesModel()
    {
        const wxImage back = Back();
        for (int y = 0; y < kMapRows; ++y) {
            for (int x = 0; x < kMapColumns; ++x) {
                testing::AssertionResult shows =
                    CellShows(back, x, y, m_app.Levels().CellCodeAt(m_canvas->Level(), x, y));
                if (!shows)
                    return shows;
            }
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(LevelCanvasTest, FixtureGivesTenDifferentPictures)
{
    // The picture comparisons below mean nothing unless the kinds differ.
    const wxImage& strip = *m_app.Graphics().m_smallImage;
    for (int a = 0; a < kCellCodes; ++a) {
        for (int b = a + 1; b < kCellCodes; ++b)
            EXPECT_FALSE(SameBlock(strip, 16 * a, 0, strip, 16 * b, 0, 16, 16))
                << a << " and " << b;
    }
    EXPECT_TRUE(BackStoreMatchesModel());
}

TEST_F(LevelCanvasTest, PressPaintsThroughPlaceKindAndMarksModifiedWhenTheLevelChanges)
{
    struct Case {
        const char* what;
        int kind;
        int col, row;
        bool changesLevel;
    };
    // Cell (6, 4) holds (6*3 + 4*5) % 8 = 6; the player stands on (20, 12).
    const Case cases[] = {
        {"tile on a tile", 2, 6, 4, true},
        {"the same tile again", 2, 6, 4, false},
        {"guard on the player, refused by the model", kGuardCode, 20, 12, false},
        {"guard on a free cell", kGuardCode, 9, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_app.StartHistory();  // each case starts with nothing unsaved
        const LevelRecord before = Level0();
        LevelSet model = m_app.Levels();
        int outX = -1, outY = -1;
        model.PlaceKind(0, c.col, c.row, c.kind, outX, outY);
        const LevelRecord& expected = model.levels[0];

        m_app.SelectKind(c.kind);
        PressCell(c.col, c.row);
        // Only a change of the level is an unsaved change (and a step).
        EXPECT_EQ(m_app.IsModified(), c.changesLevel);
        EXPECT_TRUE(m_canvas->IsDragging());
        EXPECT_EQ(wxWindow::GetCapture(), m_canvas);
        EXPECT_TRUE(SameLevel(Level0(), expected));
        EXPECT_EQ(SameLevel(Level0(), before), !c.changesLevel);
        EXPECT_TRUE(BackStoreMatchesModel());

        Release(0, 0);
        EXPECT_FALSE(m_canvas->IsDragging());
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }
}

TEST_F(LevelCanvasTest, DragAppliesOncePerCellEnteredAndFillsInTheCellsBetween)
{
    m_app.SelectKind(3);
    PressCell(2, 5);
    EXPECT_EQ(Level0().Cell(2, 5), 3);

    // Change the cell behind the canvas (through the application, as part
    // of the open stroke): moving within it applies nothing.
    int otherX = -1;
    int otherY = -1;
    m_app.PaintCell(0, 2, 5, 7, otherX, otherY);
    ASSERT_EQ(Level0().Cell(2, 5), 7);
    Move(2 * 16 + 1, 5 * 16 + 14);
    EXPECT_EQ(Level0().Cell(2, 5), 7);

    // A jump of four cells paints the cells between too: a fast drag
    // leaves no gap. A diagonal jump paints the line's cells.
    const LevelRecord beforeJump = Level0();
    MoveToCell(6, 5);
    LevelRecord expected = beforeJump;
    for (int x = 3; x <= 6; ++x)
        expected.Cell(x, 5) = 3;
    EXPECT_TRUE(SameLevel(Level0(), expected));
    MoveToCell(9, 8);
    for (int d = 1; d <= 3; ++d)
        expected.Cell(6 + d, 5 + d) = 3;
    EXPECT_TRUE(SameLevel(Level0(), expected));
    MoveToCell(6, 5);
    expected.Cell(7, 6) = 3;  // already 3: the way back changes nothing new
    EXPECT_TRUE(SameLevel(Level0(), expected));

    // Leaving a cell and coming back applies the brush again.
    MoveToCell(2, 5);
    EXPECT_EQ(Level0().Cell(2, 5), 3);
    EXPECT_EQ(Level0().Cell(2, 6), beforeJump.Cell(2, 6));
    Release(CellCentre(2, 5).x, CellCentre(2, 5).y);

    // After the release, motion paints nothing.
    const LevelRecord afterRelease = Level0();
    MoveToCell(10, 10);
    EXPECT_TRUE(SameLevel(Level0(), afterRelease));
    EXPECT_TRUE(BackStoreMatchesModel());
}

TEST_F(LevelCanvasTest, StrokeOutsideTheMapPaintsOnlyWhereThePointerMapsToACell)
{
    m_app.SelectKind(4);
    struct Point {
        int x, y;
        int col, row;  // the cell it maps to, inside the map or not
    };
    // Division truncates toward zero: -15..-1 still belong to column/row 0.
    // Between two positions the cells of the line between their cells are
    // painted, those inside the map.
    const Point path[] = {
        {-20, 5 * 16 + 3, -1, 5},  // press left of the map: a stroke, no paint
        {3 * 16, 5 * 16, 3, 5},    // into the map: the stroke paints 0..3
        {-1, 6 * 16 + 2, 0, 6},
        {-15, 7 * 16, 0, 7},
        {-16, 8 * 16, -1, 8},
        {448, 8 * 16, 28, 8},      // across the whole row 8, from outside to outside
        {5 * 16, 224, 5, 14},
        {5 * 16 + 4, -1, 5, 0},
        {5 * 16 + 4, -17, 5, -1},
        {9 * 16, 13 * 16 + 15, 9, 13},  // back inside: the stroke resumes
        {447, 223, 27, 13},
    };
    LevelRecord expected = Level0();
    const Point* last = nullptr;
    for (const Point& p : path) {
        SCOPED_TRACE(testing::Message() << "pointer at (" << p.x << ", " << p.y << ")");
        if (last == nullptr) {
            Press(p.x, p.y);
            if (p.col >= 0 && p.col < kMapColumns)
                expected.Cell(p.col, p.row) = 4;
        } else {
            Move(p.x, p.y);
            // The filled-in line, worked out by hand: steps along the
            // longer axis, the other rounded to the nearest cell.
            const int dx = p.col - last->col;
            const int dy = p.row - last->row;
            const int steps = std::max(std::abs(dx), std::abs(dy));
            for (int i = 1; i <= steps; ++i) {
                const double t = double(i) / steps;
                const int cx = last->col + int(std::lround(dx * t));
                const int cy = last->row + int(std::lround(dy * t));
                if (cx >= 0 && cx < kMapColumns && cy >= 0 && cy < kMapRows)
                    expected.Cell(cx, cy) = 4;
            }
        }
        last = &p;
        EXPECT_TRUE(SameLevel(Level0(), expected));
        EXPECT_TRUE(m_canvas->IsDragging());
    }
    EXPECT_TRUE(m_app.IsModified());
    EXPECT_TRUE(BackStoreMatchesModel());
}

TEST_F(LevelCanvasTest, PressOutsideTheMapChangesNothing)
{
    const LevelRecord before = Level0();
    const wxPoint outside[] = {{448, 10}, {10, 224}, {-16, 0}, {0, -16}, {600, 600}};
    for (const wxPoint& p : outside) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        Press(p.x, p.y);
        Release(p.x, p.y);
        RightPress(p.x, p.y);
        EXPECT_TRUE(SameLevel(Level0(), before));
        EXPECT_FALSE(m_app.IsModified());
        EXPECT_EQ(m_frame->CurrentKind(), 0);
    }
}

TEST_F(LevelCanvasTest, MovingThePlayerRedrawsBothCells)
{
    m_app.SelectKind(kPlayerCode);
    PressCell(4, 9);
    Release(0, 0);
    EXPECT_EQ(Level0().playerX, 4);
    EXPECT_EQ(Level0().playerY, 9);
    const wxImage back = Back();
    EXPECT_TRUE(CellShows(back, 4, 9, kPlayerCode));
    // The old cell shows its stored tile again.
    EXPECT_TRUE(CellShows(back, 20, 12, Level0().Cell(20, 12)));
    EXPECT_TRUE(BackStoreMatchesModel());
}

TEST_F(LevelCanvasTest, EighthGuardRedrawsTheCellOfTheGuardItReplaces)
{
    // Level 6 of the fixture has seven guards, on row 1 at columns 1..13.
    m_frame->GoToLevel(6, false);
    ASSERT_EQ(m_app.Levels().levels[6].guardCount, kMaxGuards);
    m_app.SelectKind(kGuardCode);
    PressCell(8, 8);
    Release(0, 0);
    const LevelRecord& rec = m_app.Levels().levels[6];
    EXPECT_EQ(rec.guardCount, kMaxGuards);
    const wxImage back = Back();
    EXPECT_TRUE(CellShows(back, 8, 8, kGuardCode));
    EXPECT_TRUE(CellShows(back, 13, 1, rec.Cell(13, 1)));
    EXPECT_TRUE(BackStoreMatchesModel());
}

TEST_F(LevelCanvasTest, RightPressPicksWhatTheCellShows)
{
    struct Case {
        int col, row;
        int kind;
    };
    // The player, the only guard of level 1, and a plain tile.
    const Case cases[] = {{20, 12, kPlayerCode}, {1, 1, kGuardCode}, {6, 4, Level0().Cell(6, 4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.col << ", " << c.row << ")");
        m_app.SelectKind(c.kind == 0 ? 1 : 0);
        RightPress(CellCentre(c.col, c.row).x, CellCentre(c.col, c.row).y);
        EXPECT_EQ(m_frame->CurrentKind(), c.kind);
        EXPECT_EQ(m_frame->Preview()->Kind(), c.kind);
        EXPECT_EQ(m_canvas->Kind(), c.kind);
    }
    EXPECT_FALSE(m_app.IsModified());

    // The next left press paints the picked kind.
    PressCell(0, 13);
    Release(0, 0);
    EXPECT_EQ(Level0().Cell(0, 13), Level0().Cell(6, 4));
}

TEST_F(LevelCanvasTest, RightPressEndsAStroke)
{
    m_app.SelectKind(5);
    PressCell(3, 3);
    ASSERT_TRUE(m_canvas->IsDragging());
    RightPress(CellCentre(20, 12).x, CellCentre(20, 12).y);
    EXPECT_FALSE(m_canvas->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(m_frame->CurrentKind(), kPlayerCode);
    // Motion after the pick paints nothing.
    const LevelRecord before = Level0();
    MoveToCell(4, 3);
    EXPECT_TRUE(SameLevel(Level0(), before));
}

TEST_F(LevelCanvasTest, PaintCopiesOnlyTheUpdateRegionFromTheBackStore)
{
    wxRegion region(wxRect(16, 32, 48, 16));
    region.Union(wxRect(400, 200, 10, 5));
    const wxImage painted =
        DrawToImage(448, 224, *wxRED, [this, &region](wxDC& dc) { m_canvas->Draw(dc, region); });
    const wxImage back = Back();
    EXPECT_TRUE(SameBlock(painted, 16, 32, back, 16, 32, 48, 16));
    EXPECT_TRUE(SameBlock(painted, 400, 200, back, 400, 200, 10, 5));
    EXPECT_TRUE(BlockIsColour(painted, 0, 0, 448, 32, *wxRED));
    EXPECT_TRUE(BlockIsColour(painted, 64, 32, 384, 16, *wxRED));
}

TEST_F(LevelCanvasTest, BeforeALoadPressesDoNothingAndThePaintIsTheWorkspaceColourWithAHint)
{
    ResetToNoRom();
    m_app.SelectKind(2);
    const LevelRecord before = Level0();
    PressCell(5, 5);
    EXPECT_FALSE(m_canvas->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    MoveToCell(6, 5);
    RightPress(CellCentre(20, 12).x, CellCentre(20, 12).y);
    EXPECT_TRUE(SameLevel(Level0(), before));
    EXPECT_FALSE(m_app.IsModified());
    EXPECT_EQ(m_frame->CurrentKind(), 2);

    const wxImage painted = DrawToImage(448, 224, *wxRED, [this](wxDC& dc) {
        m_canvas->Draw(dc, wxRegion(wxRect(0, 0, 16, 16)));
    });
    // The workspace colour, with the hint to open a ROM in the middle band.
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    EXPECT_TRUE(BlockIsColour(painted, 0, 0, 448, 80, workspace));
    EXPECT_TRUE(BlockIsColour(painted, 0, 144, 448, 80, workspace));
    EXPECT_TRUE(BlockIsColour(painted, 0, 80, 40, 64, workspace)) << "the hint is not centred";
    EXPECT_FALSE(BlockIsColour(painted, 40, 80, 368, 64, workspace)) << "no hint drawn";
    const wxImage hint = DrawToImage(448, 224, workspace, [](wxDC& dc) {
        DrawEmptyViewHint(dc, wxSize(448, 224));
    });
    EXPECT_TRUE(SameBlock(painted, 0, 0, hint, 0, 0, 448, 224));
}
