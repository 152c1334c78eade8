// A level edited from an empty one to a saved ROM with the keyboard alone,
// every key pressed through the windowing system: the level cleared with
// Select All and Delete, the cell cursor, Space, Shift+arrows, the tool
// keys, the kinds' digits, copy, a paste placed three times (flipped with X
// and Y, once on the next level), Escape and Ctrl+S. The saved file is then
// compared byte for byte with a ROM made without the editor: the same edits
// applied through the level model's placement rules, encoded into the
// original bytes by the library's save path.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/uiaction.h>

#include "level/geometry.h"
#include "level/level_set.h"
#include "pack/cell_block.h"
#include "rom/offsets_config.h"
#include "rom/rom_copy.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "tests/support/scratch_dir.h"
#include "ui/edit_tool.h"

namespace {

class KeyboardOnlyEditTest : public testing::Test
{
protected:
    void TearDown() override
    {
        m_keys.KeyUp(WXK_SHIFT);
        if (m_frame != nullptr)
            m_frame->Canvas()->SetTool(EditTool::Brush);
        // The ROM is closed before its folder goes.
        ResetToNoRom();
        if (wxFileExists(OffsetsConfigPath()))
            wxRemoveFile(OffsetsConfigPath());
    }

    // Presses a key and waits until `done` holds.
    template <class Done>
    void Press(int code, int modifiers, Done done, const char* what)
    {
        m_keys.Char(code, modifiers);
        ASSERT_TRUE(PumpUntil(done)) << what;
    }

    // Arrow presses from the cursor's cell to (x, y), with Shift held down
    // all the way when `shift` (one brush stroke, one selection).
    void CursorTo(int x, int y, bool shift = false)
    {
        LevelCanvas* canvas = m_frame->Canvas();
        if (!canvas->IsCursorShown()) {
            // The first presses show it; with Ctrl they end in the corner
            // wherever it appears.
            Press(WXK_LEFT, wxMOD_CONTROL, [canvas] { return canvas->IsCursorShown(); },
                  "Ctrl+Left did not show the cell cursor");
            Press(WXK_UP, wxMOD_CONTROL, [canvas] { return canvas->CursorCell() == wxPoint(0, 0); },
                  "Ctrl+Up did not take the cursor to the top-left cell");
        }
        if (shift)
            m_keys.KeyDown(WXK_SHIFT);
        while (canvas->CursorCell() != wxPoint(x, y)) {
            const wxPoint from = canvas->CursorCell();
            const int code = from.x < x ? WXK_RIGHT : from.x > x ? WXK_LEFT : from.y < y ? WXK_DOWN
                                                                                        : WXK_UP;
            Press(code, wxMOD_NONE, [canvas, from] { return canvas->CursorCell() != from; },
                  "an arrow key did not move the cell cursor");
            if (HasFatalFailure())
                break;
        }
        if (shift) {
            m_keys.KeyUp(WXK_SHIFT);
            PumpEventsFor(30);
        }
    }

    void Tool(int code, int modifiers, EditTool tool)
    {
        LevelCanvas* canvas = m_frame->Canvas();
        Press(code, modifiers, [canvas, tool] { return canvas->Tool() == tool; },
              "a tool key did not choose its tool");
    }

    void Kind(int kind)
    {
        MainFrame* frame = m_frame;
        Press('0' + kind, wxMOD_NONE, [frame, kind] { return frame->CurrentKind() == kind; },
              "a digit did not choose its kind");
    }

    // Space at the cursor, then waits until the level shows `kind` at
    // (x, y).
    void Space(int level, int x, int y, int kind)
    {
        EditorApp& app = m_app;
        Press(WXK_SPACE, wxMOD_NONE,
              [&app, level, x, y, kind] { return app.Levels().CellCodeAt(level, x, y) == kind; },
              "Space did not use the tool at the cell cursor");
    }

    // A line or rectangle of `kind` on level 1 from its tool's key: the
    // first Space anchors it at `from` (nothing to wait for but the press),
    // the second places it at `to`.
    void Shape(int code, int modifiers, EditTool tool, int kind, wxPoint from, wxPoint to)
    {
        Tool(code, modifiers, tool);
        Kind(kind);
        CursorTo(from.x, from.y);
        m_keys.Char(WXK_SPACE);
        PumpEventsFor(30);
        CursorTo(to.x, to.y);
        Space(0, to.x, to.y, kind);
    }

    EditorApp& m_app = wxGetApp();
    MainFrame* m_frame = nullptr;
    wxUIActionSimulator m_keys;
};

void Place(LevelSet& levels, int level, int x, int y, int kind)
{
    int otherX = -1;
    int otherY = -1;
    levels.PlaceKind(level, x, y, kind, otherX, otherY);
}

// No guard or player on any cell of the rectangle: the shapes' cells may
// then be placed in any order.
testing::AssertionResult NoSprites(const LevelSet& levels, int level, int x0, int y0, int x1,
                                   int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (levels.CellCodeAt(level, x, y) >= kTileKinds)
                return testing::AssertionFailure()
                    << "cell " << x << "," << y << " of level " << level + 1
                    << " holds a sprite: choose another place for the shape";
    return testing::AssertionSuccess();
}

TEST_F(KeyboardOnlyEditTest, ALevelFromEmptyToSavedWithKeysAlone)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.IsOk());
    const std::string rom = dir.File("pack.nes");
    const std::string tool = PITMAZE_TOOL_PATH;
    ASSERT_EQ(std::system(("'" + tool + "' make-demo '" + rom + "' >/dev/null 2>&1").c_str()), 0);
    const std::vector<uint8_t> original = ReadBytes(rom);
    wxTEST_DIALOG(m_app.LoadRomFile(wxString::FromUTF8(rom)), AcceptOffsets());
    ASSERT_EQ(m_app.RomPath(), wxString::FromUTF8(rom));
    LevelSet expected = m_app.Levels();

    m_frame = TheMainFrame();
    LevelCanvas* canvas = m_frame->Canvas();
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(PumpUntil([canvas] { return canvas->IsShownOnScreen(); }))
        << "the level view was not shown on the screen";
    // The pointer goes off the window, so that no motion over the view
    // hides the cursor; the load gave the view the focus.
    const wxRect screen = wxDisplay(m_frame).GetGeometry();
    const wxRect window = m_frame->GetScreenRect();
    const wxPoint away(window.GetRight() < screen.GetRight() - 10 ? screen.GetRight() - 5
                                                                 : screen.GetLeft() + 5,
                       screen.GetBottom() - 5);
    ASSERT_FALSE(window.Contains(away)) << "no place off the window for the pointer";
    m_keys.MouseMove(away);
    PumpEventsFor(50);
    canvas->SetFocus();
    ASSERT_TRUE(PumpUntil([canvas] { return canvas->HasFocus(); }))
        << "the level view did not take the keyboard focus";
    ASSERT_EQ(m_frame->CurrentLevel(), 0);

    // Level 1 emptied: Select All, Delete (kind 0 on every cell, reading
    // order, with the brush's rules), Escape.
    EditorApp& app = m_app;
    Press('a', wxMOD_CONTROL, [canvas] { return canvas->HasSelection(); },
          "Ctrl+A did not select the level");
    Press(WXK_DELETE, wxMOD_NONE, [&app] { return app.IsModified(); },
          "Delete did not empty the selection");
    Press(WXK_ESCAPE, wxMOD_NONE, [canvas] { return !canvas->HasSelection(); },
          "Escape did not clear the selection");
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            Place(expected, 0, x, y, 0);
    ASSERT_EQ(std::memcmp(&app.Levels().levels[0], &expected.levels[0], sizeof(LevelRecord)), 0)
        << "Select All and Delete did not empty the level as the brush would";
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            ASSERT_TRUE(expected.CellCodeAt(0, x, y) == 0 || expected.CellCodeAt(0, x, y) >= kTileKinds)
                << "a tile was left at " << x << "," << y;

    // The brush: the player, a guard, a cell, then a stroke with Shift.
    Tool('b', wxMOD_NONE, EditTool::Brush);
    Kind(9);
    CursorTo(1, 12);
    Space(0, 1, 12, kPlayerCode);
    Place(expected, 0, 1, 12, kPlayerCode);
    Kind(8);
    CursorTo(3, 12);
    Space(0, 3, 12, kGuardCode);
    Place(expected, 0, 3, 12, kGuardCode);
    // The player has left its cell; the level's other guard stands where
    // none of the shapes below goes.
    for (const wxRect& shape : {wxRect(0, 10, 5, 1), wxRect(24, 0, 4, 4), wxRect(10, 2, 7, 6),
                                wxRect(0, 5, 4, 4)})
        ASSERT_TRUE(NoSprites(expected, 0, shape.x, shape.y, shape.GetRight(), shape.GetBottom()));
    Kind(3);
    CursorTo(2, 1);
    Space(0, 2, 1, 3);
    Place(expected, 0, 2, 1, 3);
    Kind(2);
    CursorTo(0, 10);
    CursorTo(4, 10, true);
    ASSERT_TRUE(PumpUntil([&app] { return app.Levels().CellCodeAt(0, 4, 10) == 2; }))
        << "Shift+arrows did not paint with the brush";
    for (int x = 0; x <= 4; ++x)
        Place(expected, 0, x, 10, 2);
    ASSERT_FALSE(HasFatalFailure());

    // A diagonal line, a rectangle's outline, a fill inside it and a
    // filled rectangle: the first Space anchors, the second places.
    Shape('l', wxMOD_NONE, EditTool::Line, 4, {24, 0}, {27, 3});
    for (int i = 0; i <= 3; ++i)
        Place(expected, 0, 24 + i, i, 4);
    Shape('r', wxMOD_NONE, EditTool::Rectangle, 5, {10, 2}, {16, 7});
    for (int y = 2; y <= 7; ++y)
        for (int x = 10; x <= 16; ++x)
            if (y == 2 || y == 7 || x == 10 || x == 16)
                Place(expected, 0, x, y, 5);
    Tool('f', wxMOD_NONE, EditTool::Fill);
    Kind(1);
    CursorTo(12, 4);
    Space(0, 12, 4, 1);
    for (int y = 3; y <= 6; ++y)
        for (int x = 11; x <= 15; ++x)
            Place(expected, 0, x, y, 1);
    Shape('r', wxMOD_SHIFT, EditTool::FilledRectangle, 6, {0, 5}, {3, 8});
    for (int y = 5; y <= 8; ++y)
        for (int x = 0; x <= 3; ++x)
            Place(expected, 0, x, y, 6);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(std::memcmp(&app.Levels().levels[0], &expected.levels[0], sizeof(LevelRecord)), 0)
        << "the tools' cells differ from the placements expected";

    // The clipboard: a 5 x 5 block selected with Shift+arrows (the filled
    // rectangle's last row, the stroke, the player and the guard), copied,
    // pasted as it is, flipped left to right, then top to bottom on level 2
    // partly over the map's edge.
    Tool('s', wxMOD_NONE, EditTool::Select);
    CursorTo(0, 8);
    CursorTo(4, 12, true);
    ASSERT_TRUE(PumpUntil([canvas] { return canvas->Selection() == wxRect(0, 8, 5, 5); }))
        << "Shift+arrows did not select the block";
    std::vector<std::vector<int>> block(5, std::vector<int>(5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            block[size_t(y)][size_t(x)] = expected.CellCodeAt(0, x, 8 + y);
    m_keys.Char('c', wxMOD_CONTROL);
    PumpEventsFor(50);
    Press('v', wxMOD_CONTROL, [canvas] { return canvas->IsPasting(); }, "Ctrl+V did not paste");
    std::string copied;
    for (const std::vector<int>& row : block) {
        for (const int code : row)
            copied += code == kGuardCode ? 'G' : code == kPlayerCode ? 'P' : char('0' + code);
        copied += '\n';
    }
    ASSERT_EQ(FormatCellBlock(canvas->Stamp()), copied) << "Ctrl+C did not copy the selection";

    struct Placing {
        int flipKey;  // pressed before it, 0 for none
        int level;
        int x, y;     // the stamp's top-left cell
    };
    const Placing placings[] = {{0, 0, 20, 8}, {'x', 0, 6, 9}, {'y', 1, 25, 11}};
    bool mirrored = false;
    bool upsideDown = false;
    for (const Placing& p : placings) {
        if (p.level != m_frame->CurrentLevel()) {
            MainFrame* frame = m_frame;
            Press(WXK_PAGEDOWN, wxMOD_NONE, [frame, p] { return frame->CurrentLevel() == p.level; },
                  "Page Down did not show the next level");
        }
        if (p.flipKey != 0) {
            const wxString before = FormatCellBlock(canvas->Stamp());
            Press(p.flipKey, wxMOD_NONE,
                  [canvas, before] { return FormatCellBlock(canvas->Stamp()) != before; },
                  "X or Y did not flip the stamp");
            (p.flipKey == 'x' ? mirrored : upsideDown) = true;
        }
        CursorTo(p.x, p.y);
        const size_t steps = app.History().UndoCount();
        Press(WXK_SPACE, wxMOD_NONE, [&app, steps] { return app.History().UndoCount() == steps + 1; },
              "Space did not place the stamp as one step");
        ASSERT_TRUE(canvas->IsPasting()) << "the paste ended after a placement";
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                const int mapX = p.x + x;
                const int mapY = p.y + y;
                const int kind = block[size_t(upsideDown ? 4 - y : y)][size_t(mirrored ? 4 - x : x)];
                if (mapX < kMapColumns && mapY < kMapRows)
                    Place(expected, p.level, mapX, mapY, kind);
            }
        }
    }
    Press(WXK_ESCAPE, wxMOD_NONE, [canvas] { return !canvas->IsPasting(); },
          "Escape did not end the paste");
    MainFrame* frame = m_frame;
    Press(WXK_PAGEUP, wxMOD_NONE, [frame] { return frame->CurrentLevel() == 0; },
          "Page Up did not show level 1 again");
    // The selection is level 1's again.
    EXPECT_EQ(canvas->Selection(), wxRect(0, 8, 5, 5));

    Press('s', wxMOD_CONTROL, [&app] { return !app.IsModified(); }, "Ctrl+S did not save");
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_EQ(std::memcmp(&app.Levels().levels[level], &expected.levels[level],
                              sizeof(LevelRecord)),
                  0)
            << "level " << level + 1 << " differs from the placements expected";

    // The file: the original bytes with the expected levels encoded into
    // the level range, and not a byte outside the range changed.
    const std::vector<uint8_t> saved = ReadBytes(rom);
    std::vector<uint8_t> wanted = original;
    ASSERT_EQ(PlaceLevels(wanted, app.LevelStart(), app.LevelByteCount(), expected).status,
              SaveStatus::Saved);
    ASSERT_EQ(saved.size(), original.size());
    const size_t start = size_t(app.LevelStart());
    const size_t stop = start + size_t(app.LevelByteCount());
    size_t differ = 0;
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i] != wanted[i] && differ++ < 5)
            ADD_FAILURE() << "byte " << i << " is " << int(saved[i]) << ", expected "
                          << int(wanted[i]);
        if ((i < start || i >= stop) && saved[i] != original[i])
            ADD_FAILURE() << "byte " << i << " outside the level range changed";
    }
    EXPECT_EQ(differ, 0u) << "bytes differ from the expected ROM";
    EXPECT_NE(saved, original) << "nothing was saved";
}

}  // namespace
