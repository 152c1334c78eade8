// The editing tools of the level view driven with pointer and key events:
// line, rectangles, fill, select, cut, copy, paste and delete. Every case
// checks the cells, the guards and the player against the brush's rules
// (PlaceKind, placed here one cell after another), the step in the
// history and what the status bar says.

#include <cstring>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/region.h>
#include <wx/statusbr.h>

#include "level/geometry.h"
#include "tests/gui/gui_test_support.h"
#include "ui/edit_tool.h"

namespace {

struct Cell {
    int x;
    int y;
};

class EditToolsTest : public LoadedDocumentTest
{
protected:
    void TearDown() override
    {
        m_canvas->SetTool(EditTool::Brush);
        LoadedDocumentTest::TearDown();
    }

    void Press(Cell c) { SendMouse(m_canvas, wxEVT_LEFT_DOWN, CellCentre(c.x, c.y).x, CellCentre(c.x, c.y).y); }
    void Move(Cell c) { SendMouse(m_canvas, wxEVT_MOTION, CellCentre(c.x, c.y).x, CellCentre(c.x, c.y).y); }
    void Release(Cell c) { SendMouse(m_canvas, wxEVT_LEFT_UP, CellCentre(c.x, c.y).x, CellCentre(c.x, c.y).y); }
    // Press on `from`, drag through the cells to `to`, release there.
    void Drag(Cell from, Cell to)
    {
        Press(from);
        Move(Cell{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }

    void Key(int keyCode, int modifiers = wxMOD_NONE) { SendKey(m_frame, keyCode, modifiers); }

    void Choose(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(command);
    }

    wxString Field(int field) { return m_frame->GetStatusBar()->GetStatusText(field); }
    wxString UndoLabel() { return m_frame->GetMenuBar()->FindItem(MainFrame::ID_UNDO)->GetItemLabel(); }
    bool Enabled(int id) { return m_frame->GetMenuBar()->IsEnabled(id); }

    static void SetClipboardText(const wxString& text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    static wxString ClipboardText()
    {
        wxTextDataObject data;
        if (wxTheClipboard->Open()) {
            wxTheClipboard->GetData(data);
            wxTheClipboard->Close();
        }
        return data.GetText();
    }

    // `level` with `kind` placed on each of `cells` in order, as the brush
    // places it.
    static LevelSet PlacedByHand(LevelSet levels, int level, const std::vector<Cell>& cells,
                                 const std::vector<int>& kinds)
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            int ox = -1;
            int oy = -1;
            levels.PlaceKind(level, cells[i].x, cells[i].y, kinds[i % kinds.size()], ox, oy);
        }
        return levels;
    }

    // The level as the user sees it, and its guards and player, equal.
    testing::AssertionResult Shows(const LevelSet& expected, int level)
    {
        const LevelRecord& a = m_app.Levels().levels[level];
        const LevelRecord& b = expected.levels[level];
        if (std::memcmp(&a, &b, sizeof a) != 0) {
            for (int y = 0; y < kMapRows; ++y)
                for (int x = 0; x < kMapColumns; ++x)
                    if (m_app.Levels().CellCodeAt(level, x, y) != expected.CellCodeAt(level, x, y))
                        return testing::AssertionFailure() << "cell " << x << "," << y << " shows "
                               << int(m_app.Levels().CellCodeAt(level, x, y)) << ", expected "
                               << int(expected.CellCodeAt(level, x, y));
            return testing::AssertionFailure() << "the stored kinds or guard slots differ";
        }
        const wxImage back = m_canvas->BackStoreImage();
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x) {
                testing::AssertionResult cell = CellShows(back, x, y, expected.CellCodeAt(level, x, y));
                if (!cell)
                    return cell << " (the view, cell " << x << "," << y << ")";
            }
        return testing::AssertionSuccess();
    }
};

// Line and rectangles over guards and the player: the table of the rules.
TEST_F(EditToolsTest, ShapesPlaceTheirCellsWithTheBrushRulesAsOneStep)
{
    // Fixture level L has 1 + L % 7 guards on row 1 at columns 1, 3, 5, ...
    // and the player at (20, 12).
    struct Case {
        const char* name;
        int level;
        int toolKey;
        int modifiers;
        int kind;
        Cell from, to;
        std::vector<Cell> cells;  // in the order the tool applies them
        const char* step;
        int guardsAfter;
        const char* guardsText;
    };
    const std::vector<Case> cases = {
        {"a line over three guards removes two and keeps the last",
         2, 'L', wxMOD_NONE, 4, {0, 1}, {6, 1},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
         "Line", 1, "Guards: 1 of 7 (2 removed)"},
        {"a diagonal line, the press cell first", 0, 'L', wxMOD_NONE, 5, {9, 6}, {6, 3},
         {{9, 6}, {8, 5}, {7, 4}, {6, 3}}, "Line", 1, "Guards: 1 of 7"},
        {"a rectangle over the only guard keeps it", 0, 'R', wxMOD_NONE, 3, {2, 2}, {0, 0},
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         "Rectangle", 1, "Guards: 1 of 7"},
        {"a filled rectangle over the only guard keeps it", 0, 'R', wxMOD_SHIFT, 3, {0, 0}, {2, 2},
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         "Filled Rectangle", 1, "Guards: 1 of 7"},
        {"a filled rectangle over the player keeps it", 3, 'R', wxMOD_SHIFT, 6, {21, 13}, {19, 12},
         {{19, 12}, {20, 12}, {21, 12}, {19, 13}, {20, 13}, {21, 13}},
         "Filled Rectangle", 4, "Guards: 4 of 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->GoToLevel(c.level, false);
        Key(c.toolKey, c.modifiers);
        m_app.SelectKind(c.kind);
        const size_t steps = m_app.History().UndoCount();
        const LevelSet before = m_app.Levels();
        const LevelSet expected = PlacedByHand(before, c.level, c.cells, {c.kind});

        Press(c.from);
        Move(c.to);
        // While the button is down only the preview shows the shape.
        EXPECT_TRUE(Shows(before, c.level));
        Release(c.to);
        EXPECT_TRUE(Shows(expected, c.level));
        EXPECT_EQ(m_app.Levels().levels[c.level].guardCount, c.guardsAfter);
        EXPECT_EQ(m_app.History().UndoCount(), steps + 1);
        EXPECT_EQ(UndoLabel(), wxString("&Undo ") + c.step + "\tCtrl+Z");
        EXPECT_EQ(Field(MainFrame::STATUS_GUARDS), c.guardsText);
        EXPECT_TRUE(m_app.IsModified());

        m_app.Undo();
        EXPECT_TRUE(Shows(before, c.level));
        m_app.Redo();
        EXPECT_TRUE(Shows(expected, c.level));
        m_app.Undo();
    }
}

// The release cell ends a shape even when no motion reported it (motion
// events that pile up may be merged), and Escape drops a shape being drawn.
TEST_F(EditToolsTest, AShapeEndsOnTheReleaseCellAndEscapeDropsIt)
{
    Key('L');
    m_app.SelectKind(7);
    const LevelSet before = m_app.Levels();
    Press({2, 9});
    Move({3, 9});
    Release({6, 9});
    EXPECT_TRUE(Shows(PlacedByHand(before, 0, {{2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}}, {7}), 0));
    m_app.Undo();

    Press({2, 9});
    Move({6, 12});
    EXPECT_TRUE(m_canvas->IsDragging());
    Key(WXK_ESCAPE);
    EXPECT_FALSE(m_canvas->IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    Release({6, 12});
    EXPECT_TRUE(Shows(before, 0));
    EXPECT_EQ(m_app.History().UndoCount(), 0u);
}

TEST_F(EditToolsTest, ShapesAndFillPlaceTilesOnlyAndSaySo)
{
    const LevelSet before = m_app.Levels();
    for (int key : {'L', 'R', 'F'}) {
        Key(key);
        for (int kind : {kGuardCode, kPlayerCode}) {
            SCOPED_TRACE(testing::Message() << "tool key " << char(key) << ", kind " << kind);
            m_app.SelectKind(kind);
            Drag({4, 4}, {8, 6});
            EXPECT_TRUE(Shows(before, 0));
            EXPECT_EQ(m_app.History().UndoCount(), 0u);
            EXPECT_TRUE(Field(MainFrame::STATUS_TOOL).EndsWith(": tiles 0-7 only"))
                << Field(MainFrame::STATUS_TOOL);
        }
    }
}

TEST_F(EditToolsTest, FillIsBoundedBySpritesAndRefusesThem)
{
    // Rows 0-2 of level 1 made all kind 6 and row 3 a wall of kind 2;
    // the guard at (1, 1) stays, with 6 under it.
    Key('R', wxMOD_SHIFT);
    m_app.SelectKind(6);
    Drag({0, 0}, {27, 2});
    m_app.SelectKind(2);
    Drag({0, 3}, {27, 3});
    ASSERT_EQ(m_app.Levels().CellCodeAt(0, 1, 1), kGuardCode);
    ASSERT_EQ(m_app.Levels().levels[0].Cell(1, 1), 6);
    LevelSet expected = m_app.Levels();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            if (!(x == 1 && y == 1))
                expected.levels[0].Cell(x, y) = 0;

    Key('F');
    m_app.SelectKind(0);
    const size_t steps = m_app.History().UndoCount();
    Press({20, 2});
    Release({20, 2});
    EXPECT_TRUE(Shows(expected, 0));
    EXPECT_EQ(m_app.History().UndoCount(), steps + 1);
    EXPECT_EQ(UndoLabel(), "&Undo Fill\tCtrl+Z");

    // On the guard's cell and on the player's: nothing, and why.
    Press({1, 1});
    Release({1, 1});
    EXPECT_EQ(Field(MainFrame::STATUS_TOOL), "Fill: not on a guard");
    Press({20, 12});
    Release({20, 12});
    EXPECT_EQ(Field(MainFrame::STATUS_TOOL), "Fill: not on the player");
    EXPECT_TRUE(Shows(expected, 0));
    EXPECT_EQ(m_app.History().UndoCount(), steps + 1);
    // The right button still picks.
    SendMouse(m_canvas, wxEVT_RIGHT_DOWN, CellCentre(5, 3).x, CellCentre(5, 3).y);
    EXPECT_EQ(m_frame->CurrentKind(), 2);
}

TEST_F(EditToolsTest, SelectCopyCutDeleteAndTheirItems)
{
    for (int id : {MainFrame::ID_CUT, MainFrame::ID_COPY, MainFrame::ID_DELETE})
        EXPECT_FALSE(Enabled(id));
    EXPECT_TRUE(Enabled(MainFrame::ID_SELECT_ALL));
    Key('S');
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(MainFrame::ID_TOOL_SELECT));
    EXPECT_EQ(Field(MainFrame::STATUS_TOOL), "Select");

    // Level 2 holds guards at (1, 1) and (3, 1).
    m_frame->GoToLevel(1, false);
    Press({4, 2});
    Move({2, 1});
    Move({0, 0});
    EXPECT_EQ(Field(MainFrame::STATUS_TOOL), wxString::FromUTF8("Select: 5 \xC3\x97 3 cells"));
    Release({0, 0});
    ASSERT_TRUE(m_canvas->HasSelection());
    EXPECT_EQ(m_canvas->Selection(), wxRect(0, 0, 5, 3));
    for (int id : {MainFrame::ID_CUT, MainFrame::ID_COPY, MainFrame::ID_DELETE})
        EXPECT_TRUE(Enabled(id));

    // The text: what the view shows, row by row.
    const LevelSet before = m_app.Levels();
    wxString expectedText;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int code = before.CellCodeAt(1, x, y);
            expectedText += code == kGuardCode ? 'G' : code == kPlayerCode ? 'P' : char('0' + code);
        }
        expectedText += '\n';
    }
    Choose(MainFrame::ID_COPY);
    EXPECT_EQ(ClipboardText(), expectedText);
    EXPECT_EQ(m_app.History().UndoCount(), 0u);

    // Cut: the text, then kind 0 with the brush's rules (a guard of two
    // removed, then the other kept as the only one).
    SetClipboardText("x");
    Choose(MainFrame::ID_CUT);
    EXPECT_EQ(ClipboardText(), expectedText);
    std::vector<Cell> cells;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            cells.push_back({x, y});
    const LevelSet cut = PlacedByHand(before, 1, cells, {0});
    EXPECT_TRUE(Shows(cut, 1));
    EXPECT_EQ(UndoLabel(), "&Undo Cut\tCtrl+Z");
    EXPECT_EQ(Field(MainFrame::STATUS_GUARDS), "Guards: 1 of 7 (1 removed)");
    m_app.Undo();
    EXPECT_TRUE(Shows(before, 1));

    // Delete, from the key (the menu's accelerator) or the item.
    Choose(MainFrame::ID_DELETE);
    EXPECT_TRUE(Shows(cut, 1));
    EXPECT_EQ(UndoLabel(), "&Undo Delete\tCtrl+Z");
    m_app.Undo();

    // A press outside the selection clears it, and so does Escape.
    Press({10, 10});
    Release({10, 10});
    EXPECT_FALSE(m_canvas->HasSelection());
    EXPECT_FALSE(Enabled(MainFrame::ID_COPY));
    Choose(MainFrame::ID_SELECT_ALL);
    EXPECT_EQ(m_canvas->Selection(), wxRect(0, 0, kMapColumns, kMapRows));
    Key(WXK_ESCAPE);
    EXPECT_FALSE(m_canvas->HasSelection());
    EXPECT_TRUE(Shows(before, 1));
}

// Pastes: the stamp follows the pointer, a click places it with the
// brush's rules, cells outside the map are dropped, Escape ends the paste.
TEST_F(EditToolsTest, PasteIsAStampPlacedWithTheBrushRules)
{
    struct Case {
        const char* name;
        int level;
        const char* text;
        Cell at;                  // the stamp's top-left cell on the click
        std::vector<Cell> cells;  // the cells inside the map, reading order
        std::vector<int> kinds;   // what lands on them
        const char* guardsText;
    };
    const std::vector<Case> cases = {
        {"guards and the player", 0, "G0\r\n1P\r\n", {10, 5},
         {{10, 5}, {11, 5}, {10, 6}, {11, 6}}, {kGuardCode, 0, 1, kPlayerCode}, "Guards: 2 of 7"},
        {"partly outside the level", 0, "123\n456\n", {26, 12},
         {{26, 12}, {27, 12}, {26, 13}, {27, 13}}, {1, 2, 4, 5}, "Guards: 1 of 7"},
        {"a seventh and an eighth guard", 5, "GG\n", {10, 8}, {{10, 8}, {11, 8}},
         {kGuardCode, kGuardCode}, "Guards: 7 of 7 (1 replaced)"},
        {"a dumped level pasted whole over another", 4,
         nullptr, {0, 0}, {}, {}, "Guards: 7 of 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->GoToLevel(c.level, false);
        const LevelSet before = m_app.Levels();
        LevelSet expected;
        if (c.text != nullptr) {
            SetClipboardText(c.text);
            expected = PlacedByHand(before, c.level, c.cells, c.kinds);
        } else {
            // Level 7's map (seven guards) as `pitmaze-tool dump` writes it.
            wxString dump = "Level 7\n";
            std::vector<Cell> all;
            std::vector<int> kinds;
            for (int y = 0; y < kMapRows; ++y) {
                for (int x = 0; x < kMapColumns; ++x) {
                    const int code = before.CellCodeAt(6, x, y);
                    dump += code == kGuardCode ? 'G' : code == kPlayerCode ? 'P' : char('0' + code);
                    all.push_back({x, y});
                    kinds.push_back(code);
                }
                dump += '\n';
            }
            dump += "Guards: 1,1:0 3,1:0\nPlayer: 20,12:0\n";
            SetClipboardText(dump);
            expected = PlacedByHand(before, c.level, all, kinds);
        }

        Choose(MainFrame::ID_PASTE);
        ASSERT_TRUE(m_canvas->IsPasting()) << Field(MainFrame::STATUS_TOOL);
        Move({3, 3});
        EXPECT_EQ(m_canvas->StampCell(), wxPoint(3, 3));
        Move(c.at);
        EXPECT_EQ(m_canvas->StampCell(), wxPoint(c.at.x, c.at.y));
        EXPECT_TRUE(Shows(before, c.level));  // only the stamp shows it yet
        Press(c.at);
        Release(c.at);
        EXPECT_TRUE(m_canvas->IsPasting()) << "the stamp stays for the next click";
        EXPECT_TRUE(Shows(expected, c.level));
        EXPECT_EQ(UndoLabel(), "&Undo Paste\tCtrl+Z");
        EXPECT_EQ(Field(MainFrame::STATUS_GUARDS), c.guardsText);
        m_app.Undo();
        EXPECT_TRUE(Shows(before, c.level));
    }

    // Escape ends the paste; text that is no block of cells changes nothing.
    Key(WXK_ESCAPE);
    ASSERT_FALSE(m_canvas->IsPasting());
    SetClipboardText("01\n2\n");
    Choose(MainFrame::ID_PASTE);
    EXPECT_FALSE(m_canvas->IsPasting());
    EXPECT_TRUE(Field(MainFrame::STATUS_TOOL).StartsWith("No cells to paste"));
    SetClipboardText("77\n");
    Choose(MainFrame::ID_PASTE);
    ASSERT_TRUE(m_canvas->IsPasting());
    Key(WXK_ESCAPE);
    EXPECT_FALSE(m_canvas->IsPasting());
    const size_t steps = m_app.History().UndoCount();
    m_app.SelectKind((m_app.Levels().CellCodeAt(4, 2, 2) + 1) % kTileKinds);
    Press({2, 2});
    Release({2, 2});
    EXPECT_EQ(m_app.History().UndoCount(), steps + 1);  // the brush again
    EXPECT_EQ(UndoLabel(), "&Undo Stroke\tCtrl+Z");
}

// The stamp stays after each click, on any level, until Escape; X and Y
// mirror it as it follows the pointer; each placement is one step.
TEST_F(EditToolsTest, AStampIsPlacedUntilEscapeAndFlipsWithXAndY)
{
    // Three columns by two rows: a flip along the wrong axis shows. The
    // places chosen hold no guard or player in the fixture's levels.
    SetClipboardText("123\n456\n");
    EXPECT_FALSE(Enabled(MainFrame::ID_FLIP_LEFT_RIGHT));
    EXPECT_FALSE(Enabled(MainFrame::ID_FLIP_TOP_BOTTOM));
    Choose(MainFrame::ID_PASTE);
    ASSERT_TRUE(m_canvas->IsPasting());
    EXPECT_EQ(Field(MainFrame::STATUS_TOOL), "Pasting: click to place; Esc ends");
    EXPECT_TRUE(Enabled(MainFrame::ID_FLIP_LEFT_RIGHT));
    EXPECT_TRUE(Enabled(MainFrame::ID_FLIP_TOP_BOTTOM));

    struct Stamp {
        const char* name;
        int flipKey;  // pressed before this placement, 0 for none
        int level;
        Cell at;
        const char* rows[2];  // what the two rows then show from `at`
    };
    const Stamp stamps[] = {
        {"as copied", 0, 0, {5, 5}, {"123", "456"}},
        {"X: left to right", 'X', 0, {10, 8}, {"321", "654"}},
        {"then Y: top to bottom", 'Y', 3, {0, 3}, {"654", "321"}},
    };
    const size_t steps = m_app.History().UndoCount();
    for (const Stamp& s : stamps) {
        SCOPED_TRACE(s.name);
        m_frame->GoToLevel(s.level, false);
        if (s.flipKey != 0)
            Key(s.flipKey);
        Move(s.at);
        Press(s.at);
        Release(s.at);
        ASSERT_TRUE(m_canvas->IsPasting());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(m_app.Levels().CellCodeAt(s.level, s.at.x + x, s.at.y + y),
                          s.rows[y][x] - '0')
                    << "cell " << s.at.x + x << "," << s.at.y + y;
        }
    }
    EXPECT_EQ(m_app.History().UndoCount(), steps + 3);
    EXPECT_EQ(UndoLabel(), "&Undo Paste\tCtrl+Z");

    // One undo takes back the last placement only.
    const LevelSet placed = m_app.Levels();
    m_app.Undo();
    EXPECT_NE(m_app.Levels().CellCodeAt(3, 0, 3), 6);
    EXPECT_EQ(std::memcmp(&m_app.Levels().levels[0], &placed.levels[0], sizeof(LevelRecord)), 0);

    // Escape ends the paste; the flips are then disabled and do nothing,
    // and the clipboard still holds the cells as copied.
    Key(WXK_ESCAPE);
    EXPECT_FALSE(m_canvas->IsPasting());
    EXPECT_FALSE(Enabled(MainFrame::ID_FLIP_LEFT_RIGHT));
    EXPECT_FALSE(m_canvas->FlipStamp(true));
    EXPECT_EQ(ClipboardText(), "123\n456\n");
}

// A selection belongs to its level: another level shows none and has none
// to copy or delete; its own level shows it again.
TEST_F(EditToolsTest, ASelectionBelongsToItsLevel)
{
    Key('S');
    Press({2, 3});
    Move({4, 4});
    Release({4, 4});
    ASSERT_EQ(m_canvas->Selection(), wxRect(2, 3, 3, 2));
    Choose(MainFrame::ID_COPY);
    const wxString copied = ClipboardText();
    ASSERT_EQ(copied.length(), 8u);

    m_frame->GoToLevel(2, false);
    EXPECT_FALSE(m_canvas->HasSelection());
    EXPECT_EQ(Field(MainFrame::STATUS_TOOL), "Select");
    for (int id : {MainFrame::ID_CUT, MainFrame::ID_COPY, MainFrame::ID_DELETE})
        EXPECT_FALSE(Enabled(id));
    // The outline is not drawn here: the view's pixels are the level's.
    const wxImage back = m_canvas->BackStoreImage();
    const wxImage shown = DrawToImage(448, 224, *wxBLACK, [this](wxDC& dc) {
        m_canvas->Draw(dc, wxRegion(0, 0, 448, 224));
    });
    EXPECT_TRUE(SameBlock(shown, 0, 0, back, 0, 0, 448, 224));
    // Copy and Delete have nothing to act on.
    Choose(MainFrame::ID_DELETE);
    Choose(MainFrame::ID_COPY);
    EXPECT_EQ(ClipboardText(), copied);
    EXPECT_FALSE(m_app.IsModified());

    // Back on its level, it is there again, outline and all.
    m_frame->GoToLevel(0, false);
    EXPECT_EQ(m_canvas->Selection(), wxRect(2, 3, 3, 2));
    EXPECT_TRUE(Enabled(MainFrame::ID_COPY));
    const wxImage outlined = DrawToImage(448, 224, *wxBLACK, [this](wxDC& dc) {
        m_canvas->Draw(dc, wxRegion(0, 0, 448, 224));
    });
    EXPECT_FALSE(SameBlock(outlined, 0, 0, m_canvas->BackStoreImage(), 0, 0, 448, 224));
}

TEST_F(EditToolsTest, ToolKeysAndMenu)
{
    struct Case {
        int key;
        int modifiers;
        EditTool tool;
        const char* label;
    };
    const Case cases[] = {
        {'L', wxMOD_NONE, EditTool::Line, "&Line\tL"},
        {'R', wxMOD_NONE, EditTool::Rectangle, "&Rectangle\tR"},
        {'R', wxMOD_SHIFT, EditTool::FilledRectangle, "F&illed Rectangle\tShift+R"},
        {'F', wxMOD_NONE, EditTool::Fill, "&Fill\tF"},
        {'S', wxMOD_NONE, EditTool::Select, "&Select\tS"},
        {'B', wxMOD_NONE, EditTool::Brush, "&Brush\tB"},
    };
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuLabel(4), "&Tools");
    ASSERT_EQ(bar->GetMenuLabel(5), "&Help");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Key(c.key, c.modifiers);
        EXPECT_EQ(m_canvas->Tool(), c.tool);
        const int id = MainFrame::ID_TOOL_BRUSH + int(c.tool);
        EXPECT_EQ(bar->FindItem(id)->GetItemLabel(), c.label);
        EXPECT_TRUE(bar->FindItem(id)->IsRadio());
        EXPECT_TRUE(bar->IsChecked(id));
        EXPECT_EQ(Field(MainFrame::STATUS_TOOL), EditToolName(c.tool));
    }
    Choose(MainFrame::ID_TOOL_FILL);
    EXPECT_EQ(m_canvas->Tool(), EditTool::Fill);
    // With Ctrl the letters are not the tools' (Ctrl+L asks for a level).
    class Cancel : public wxExpectModalBase<wxNumberEntryDialog, Cancel>
    {
    protected:
        int OnInvoked(wxNumberEntryDialog*) const override { return wxID_CANCEL; }
    };
    wxTEST_DIALOG(Key('L', wxMOD_CONTROL), Cancel());
    EXPECT_EQ(m_canvas->Tool(), EditTool::Fill);
}

}  // namespace
