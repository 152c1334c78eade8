// What the main window shows of the document besides the level: the bit
// budget, the level's share and the cell under the pointer in the status
// bar, the path's tooltip, the picker's tooltips; and the keys of the
// window.

#include <cstring>

#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/tooltip.h>

#include "level/geometry.h"
#include "level/level_codec.h"
#include "tests/gui/gui_test_support.h"
#include "tests/reference/level_codec_reference.h"
#include "ui/status_texts.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"

namespace {

class StatusBarTest : public LoadedDocumentTest
{
protected:
    wxString Field(int field) { return m_frame->GetStatusBar()->GetStatusText(field); }
    wxString Budget() { return Field(MainFrame::STATUS_BUDGET); }
    wxString LevelShare() { return Field(MainFrame::STATUS_LEVEL); }
    wxString Pointer() { return Field(MainFrame::STATUS_POINTER); }

    // The bits of the levels as they are now, counted by the plain
    // reference codec (the editor counts with the fast one), with each
    // level's share in `stats`.
    int32_t ReferenceBits(LevelStreamStats* stats = nullptr)
    {
        LevelSet copy = m_app.Levels();
        return ReferenceEncodeLevels(copy, nullptr, 0, stats);
    }

    // What the status bar must say for the levels as they are now.
    wxString ExpectedBudget()
    {
        const int64_t bits = ReferenceBits();
        const int64_t capacity = 8 * int64_t(m_app.LevelByteCount());
        return wxString::Format("%lld of %lld bits, %lld%%", (long long)bits, (long long)capacity,
                                (long long)(bits * 100 / capacity));
    }
};

TEST_F(StatusBarTest, BudgetAndLevelShareFollowEditsUndoAndLevelChanges)
{
    // Room for the fixture's levels.
    const LevelSet fixture = m_app.Levels();
    LoadFixtureDocument(kFixturePath, fixture, 0x2000, 32768);
    LevelStreamStats stats;
    ReferenceBits(&stats);
    EXPECT_EQ(Budget(), ExpectedBudget());
    EXPECT_EQ(LevelShare(), wxString::Format("Level 1: %d bits", stats.levelBits[0]));
    const wxString loaded = Budget();

    // Row 7 of level 1 painted all of one kind takes fewer bits: the count
    // follows cell by cell, during the stroke too.
    const LevelSet before = m_app.Levels();
    m_app.SelectKind(5);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(0, 7).x, CellCentre(0, 7).y);
    for (int x = 1; x < kMapColumns; ++x) {
        SendMouse(m_canvas, wxEVT_MOTION, CellCentre(x, 7).x, CellCentre(x, 7).y);
        ASSERT_EQ(Budget(), ExpectedBudget()) << "during the stroke, column " << x;
    }
    SendMouse(m_canvas, wxEVT_LEFT_UP, 0, 0);
    EXPECT_NE(Budget(), loaded);
    ReferenceBits(&stats);
    EXPECT_EQ(LevelShare(), wxString::Format("Level 1: %d bits", stats.levelBits[0]));
    // Counted on a copy: the stored cells under the sprites stay as they were.
    EXPECT_EQ(m_app.Levels().levels[3].Cell(1, 1), before.levels[3].Cell(1, 1));
    EXPECT_EQ(m_app.Levels().levels[0].Cell(20, 12), before.levels[0].Cell(20, 12));

    m_frame->GoToLevel(12, false);
    EXPECT_EQ(LevelShare(), wxString::Format("Level 13: %d bits", stats.levelBits[12]));

    m_app.Undo();
    EXPECT_EQ(Budget(), loaded);
}

TEST_F(StatusBarTest, OverCapacityIsSaidBeforeTheSave)
{
    // A level range that just holds the levels with row 7 of level 1 made
    // uniform; then that row painted so.
    LevelSet uniform = m_app.Levels();
    for (int x = 0; x < kMapColumns; ++x) {
        int otherX = -1;
        int otherY = -1;
        uniform.PlaceKind(0, x, 7, 5, otherX, otherY);
    }
    const int32_t fitting = CountStreamBits(uniform);
    const LevelSet fixture = m_app.Levels();
    LoadFixtureDocument(kFixturePath, fixture, 0x2000, (fitting + 7) / 8);
    m_app.SelectKind(5);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(0, 7).x, CellCentre(0, 7).y);
    for (int x = 1; x < kMapColumns; ++x)
        SendMouse(m_canvas, wxEVT_MOTION, CellCentre(x, 7).x, CellCentre(x, 7).y);
    SendMouse(m_canvas, wxEVT_LEFT_UP, 0, 0);
    ASSERT_EQ(CountStreamBits(m_app.Levels()), fitting);
    EXPECT_EQ(Budget(), ExpectedBudget());
    EXPECT_FALSE(Budget().Contains("too many"));

    // Undone, the varied row no longer fits: said at once, with how much.
    m_app.Undo();
    const int32_t over = CountStreamBits(m_app.Levels());
    ASSERT_GT(over, 8 * m_app.LevelByteCount());
    EXPECT_EQ(Budget(),
              wxString::Format("%d bits too many: %d of %d", over - 8 * m_app.LevelByteCount(),
                               over, 8 * m_app.LevelByteCount())
                  + wxString::FromUTF8(" \xE2\x80\x94 see View > Budget"));
}

TEST(StatusTextTest, BudgetTexts)
{
    EXPECT_EQ(BitBudgetText(28293, 44048), "28293 of 44048 bits, 64%");
    EXPECT_EQ(BitBudgetText(44047, 44048), "44047 of 44048 bits, 99%");  // never 100% early
    EXPECT_EQ(BitBudgetText(44048, 44048), "44048 of 44048 bits, 100%");
    EXPECT_EQ(BitBudgetText(44049, 44048),
              wxString::FromUTF8("1 bit too many: 44049 of 44048 \xE2\x80\x94 see View > Budget"));
    EXPECT_EQ(BitBudgetText(66072, 44048),
              wxString::FromUTF8(
                  "22024 bits too many: 66072 of 44048 \xE2\x80\x94 see View > Budget"));
}

TEST_F(StatusBarTest, PointerNamesColumnRowAndKind)
{
    struct Case {
        int px, py;
        const char* text;
    };
    // Level 1: (3x + 5y) % 8 under a guard at (1, 1) and the player at (20, 12).
    const Case cases[] = {
        {CellCentre(0, 0).x, CellCentre(0, 0).y, "Cell 0, 0: Tile 0"},
        {CellCentre(3, 2).x, CellCentre(3, 2).y, "Cell 3, 2: Tile 3"},
        {CellCentre(1, 1).x, CellCentre(1, 1).y, "Cell 1, 1: Guard"},
        {CellCentre(20, 12).x, CellCentre(20, 12).y, "Cell 20, 12: Player"},
        {447, 223, "Cell 27, 13: Tile 2"},
        {-3, 40, ""},   // left of the map
        {448, 40, ""},  // right of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SendMouse(m_canvas, wxEVT_MOTION, c.px, c.py);
        EXPECT_EQ(Pointer(), c.text);
    }
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(3, 2).x, CellCentre(3, 2).y);
    SendMouse(m_canvas, wxEVT_LEAVE_WINDOW, 500, 2);
    EXPECT_EQ(Pointer(), "");

    // During a stroke the field names the kind just painted.
    m_app.SelectKind(6);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(4, 4).x, CellCentre(4, 4).y);
    SendMouse(m_canvas, wxEVT_MOTION, CellCentre(5, 4).x, CellCentre(5, 4).y);
    EXPECT_EQ(Pointer(), "Cell 5, 4: Tile 6");
    SendMouse(m_canvas, wxEVT_LEFT_UP, 0, 0);
}

TEST_F(StatusBarTest, PathTooltipAndPickerTooltips)
{
    const wxString deep = "/fixture/" + wxString('d', 300) + "/deep pack.nes";
    LoadFixtureDocument(deep);
    EXPECT_EQ(m_frame->FilePathText()->GetLabel(), deep);
    EXPECT_EQ(m_frame->FilePathText()->GetToolTipText(), deep);
    EXPECT_TRUE(m_frame->FilePathText()->HasFlag(wxST_ELLIPSIZE_MIDDLE));

    // Each kind with the key that chooses it.
    const char* names[kCellCodes] = {"Tile 0 (key 0)", "Tile 1 (key 1)", "Tile 2 (key 2)",
                                     "Tile 3 (key 3)", "Tile 4 (key 4)", "Tile 5 (key 5)",
                                     "Tile 6 (key 6)", "Tile 7 (key 7)", "Guard (key 8)",
                                     "Player (key 9)"};
    for (int kind = 0; kind < kCellCodes; ++kind) {
        for (int x : {32 * kind, 32 * kind + 31}) {
            SendMouse(m_frame->Picker(), wxEVT_MOTION, x, 10);
            EXPECT_EQ(m_frame->Picker()->GetToolTipText(), names[kind]) << "x = " << x;
        }
    }
}

// A key press as the window sees it before the control with the focus.
void PressKey(MainFrame* frame, int keyCode, int modifiers = wxMOD_NONE)
{
    SendKey(frame, keyCode, modifiers);
}

TEST_F(LoadedDocumentTest, PageHomeAndEndKeysMoveThroughTheLevels)
{
    struct Step {
        int key;
        int level;
    };
    const Step steps[] = {
        {WXK_PAGEUP, 0},  // on level 1 it stays
        {WXK_PAGEDOWN, 1},    {WXK_PAGEDOWN, 2},    {WXK_NUMPAD_PAGEDOWN, 3}, {WXK_PAGEUP, 2},
        {WXK_END, 49},        {WXK_PAGEDOWN, 49},   {WXK_NUMPAD_PAGEUP, 48},  {WXK_HOME, 0},
        {WXK_NUMPAD_END, 49}, {WXK_NUMPAD_HOME, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key);
        PressKey(m_frame, step.key);
        EXPECT_EQ(m_frame->CurrentLevel(), step.level);
        EXPECT_EQ(m_frame->LevelSlider()->GetValue(), step.level);
        EXPECT_EQ(m_canvas->Level(), step.level);
    }
    // With a modifier the keys are not the window's.
    PressKey(m_frame, WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(m_frame->CurrentLevel(), 0);

    // Without a ROM they do nothing, as the buttons.
    ResetToNoRom();
    PressKey(m_frame, WXK_END);
    EXPECT_EQ(m_frame->CurrentLevel(), 0);
}

TEST_F(LoadedDocumentTest, DigitKeysSelectTheKind)
{
    for (int kind = 0; kind < kCellCodes; ++kind) {
        for (int key : {'0' + kind, WXK_NUMPAD0 + kind}) {
            m_frame->SelectKind(kind == 4 ? 5 : 4);
            PressKey(m_frame, key);
            EXPECT_EQ(m_frame->CurrentKind(), kind) << "key " << key;
            EXPECT_EQ(m_frame->Preview()->Kind(), kind);
            EXPECT_EQ(m_canvas->Kind(), kind);
        }
    }
    PressKey(m_frame, '3', wxMOD_CONTROL);
    EXPECT_EQ(m_frame->CurrentKind(), 9);
}

TEST_F(LoadedDocumentTest, CtrlYRedoes)
{
    m_app.SelectKind(7);
    SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(2, 2).x, CellCentre(2, 2).y);
    SendMouse(m_canvas, wxEVT_LEFT_UP, 0, 0);
    const LevelRecord painted = m_app.Levels().levels[0];
    m_app.Undo();
    ASSERT_NE(m_app.Levels().levels[0].Cell(2, 2), 7);
    PressKey(m_frame, 'Y', wxMOD_CONTROL);
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[0], &painted, sizeof painted), 0);
    EXPECT_EQ(m_app.History().RedoCount(), 0u);
    PressKey(m_frame, 'Y', wxMOD_CONTROL);  // nothing left to redo
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[0], &painted, sizeof painted), 0);
}

}  // namespace
