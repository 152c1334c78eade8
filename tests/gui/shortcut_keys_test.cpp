// Every key of the Keyboard Shortcuts window, pressed through the windowing
// system from each state a user reaches it in: just after a load, after the
// overview was shown and hidden with F2, after a dialog closed, with the
// overview focused and during a paste. A row is (state, key, effect); the
// keys that open a modal dialog are answered by a hook that notes the
// dialog and closes it.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include "level/geometry.h"
#include "pack/cell_block.h"
#include "tests/gui/gui_test_support.h"
#include "ui/action_table.h"
#include "ui/edit_tool.h"
#include "ui/level_overview.h"

namespace {

// Notes the title of every modal dialog and, unless `show`, keeps it from
// showing (it returns Cancel). Shown, the dialog is closed with Cancel as
// soon as its modal loop runs, as a user closing it would.
class DialogCloser : public wxModalDialogHook
{
public:
    // Registering in the constructor puts the hook in wxWidgets' chain of modal hooks at once, and
    // the destructor takes it out, so the object's scope decides which dialogs it sees.
    explicit DialogCloser(bool show) : m_show(show) { Register(); }
    ~DialogCloser() override { Unregister(); }
    // The hook chain holds the address of the registered object. A copy would never have been
    // registered, yet its destructor would unregister it.
    DialogCloser(const DialogCloser&) = delete;
    DialogCloser& operator=(const DialogCloser&) = delete;

    const std::vector<wxString>& Titles() const { return m_titles; }
    // Only dialogs ended by the deferred call count here, so this stays 0 when `show` is false.
    // Titles() grows in both modes.
    int Closed() const { return m_closed; }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_titles.push_back(dialog->GetTitle());
        // A value other than wxID_NONE makes ShowModal return it at once without opening the
        // dialog; wxID_NONE lets the dialog open as usual.
        if (!m_show)
            return wxID_CANCEL;
        // Enter runs before the modal loop starts, when there is nothing for EndModal to end yet.
        // CallAfter queues the call, and the dialog's own loop then runs it. The lambda keeps
        // `this`, so the closer has to outlive the dialog.
        dialog->CallAfter([this, dialog] {
            dialog->EndModal(wxID_CANCEL);
            ++m_closed;
        });
        return wxID_NONE;
    }
    // The base class requires this override; the count is kept in the deferred call instead.
    void Exit(wxDialog*) override {}

private:
    bool m_show;
    std::vector<wxString> m_titles;
    int m_closed = 0;
};

// Enter() brings each state about, and StateName() words it for the failure trace. A new state
// needs a case in both, and a place in the test's `allStates` to be run.
enum class State { AfterLoad, AfterOverviewTwice, AfterDialog, OverviewFocused, DuringPaste };

const char* StateName(State state)
{
    switch (state) {
    case State::AfterLoad:
        return "after a load";
    case State::AfterOverviewTwice:
        return "after F2 twice";
    case State::AfterDialog:
        return "after a dialog closed";
    case State::OverviewFocused:
        return "with the overview focused";
    case State::DuringPaste:
        return "during a paste";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state has no name.
    return "?";
}

// Simulated keys go to whatever holds the keyboard focus, not to a chosen widget. The fixture
// therefore puts the frame on the screen, raises it and waits for the level view to have the focus
// before a test begins.
class ShortcutKeysTest : public LoadedDocumentTest
{
protected:
    void SetUp() override
    {
        LoadedDocumentTest::SetUp();
        m_frame->Show();
        m_frame->Raise();
        // A fatal failure here leaves SetUp; googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(PumpUntil([this] { return m_canvas->IsShownOnScreen(); }))
            << "the level view was not shown on the screen";
        FocusAndWait(m_canvas);
    }

    void TearDown() override
    {
        // Reset drops the edits of the last row by loading the fixture again. It does not touch
        // the zoom, which the zoom rows change, so that is put back separately below.
        Reset();
        m_frame->ShowOverview(false);
        m_frame->SetZoom(1);
        LoadedDocumentTest::TearDown();
    }

    // A focus change may take effect only once events are handled, so the focus is polled for
    // instead of being read straight after SetFocus. The ASSERT returns from this helper only; a
    // caller that must stop has to check HasFatalFailure().
    void FocusAndWait(wxWindow* window)
    {
        window->SetFocus();
        ASSERT_TRUE(PumpUntil([window] { return window->HasFocus(); }))
            << "the control did not take the keyboard focus";
    }

    // `code` is a WXK_ constant or an unshifted character; Shift, where wanted, goes in
    // `modifiers`, as in 'r' with wxMOD_SHIFT. The key arrives as an event, so a short pump
    // follows, and callers still wait for the result with PumpUntil.
    void Press(int code, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator keys;
        keys.Char(code, modifiers);
        PumpEventsFor(20);
    }

    // Back to a plain window, the panels hidden, without choosing a focus.
    void Reset()
    {
        // One call may leave something else to cancel, so it is repeated until it reports that
        // nothing was cancelled.
        while (m_canvas->CancelToolAction()) {
        }
        if (m_frame->IsOverviewShown())
            m_frame->ShowOverview(false);
        // The Ctrl+R row has no setup of its own and expects the row costs to be shown afterwards,
        // so they have to be hidden before each row. The same holds for the budget and F3.
        if (m_frame->AreRowCostsShown())
            m_frame->ShowRowCosts(false);
        if (m_frame->IsBudgetShown())
            m_frame->ShowBudget(false);
        // With Brush as the starting tool, the rows for L, R, F and S can pass only by a change of
        // tool. The row for B selects another tool first for the same reason.
        m_canvas->SetTool(EditTool::Brush);
        // The fixture's levels again: a row's edit is not already made.
        LoadFixtureDocument(kFixturePath);
    }

    // Expects a Reset() window with the level view focused, and reaches the state mostly by
    // pressing keys. Each step waits for its result before the next. A failed ASSERT returns from
    // here only, so the test checks HasFatalFailure() after the call.
    void Enter(State state)
    {
        switch (state) {
        case State::AfterLoad:
            // A click on a control, then a load.
            FocusAndWait(m_frame->PrevButton());
            // The load happens while the button has the focus, and nothing here gives it back to
            // the level view. The rows of this state thus depend on where the load leaves the
            // focus.
            LoadFixtureDocument(kFixturePath);
            PumpEventsFor(50);
            break;
        case State::AfterOverviewTwice:
            // F2 toggles the overview. Waiting for it to appear before the second press makes sure
            // that press hides it.
            Press(WXK_F2);
            ASSERT_TRUE(PumpUntil([this] { return m_frame->IsOverviewShown(); }));
            Press(WXK_F2);
            ASSERT_TRUE(PumpUntil([this] { return !m_frame->IsOverviewShown(); }));
            PumpEventsFor(50);
            break;
        case State::AfterDialog: {
            ShowRealDialogs real;
            // The dialog has to open for real here, since the state is about the focus coming back
            // after one closes. With `false` it would never take the focus.
            DialogCloser closer(true);
            Press('l', wxMOD_CONTROL);
            ASSERT_TRUE(PumpUntil([&closer] { return closer.Closed() == 1; }))
                << "Ctrl+L did not show the Go to Level dialog";
            // The count rises while the dialog is still being told to end, so this leaves time for
            // the events that follow, the return of the focus among them.
            PumpEventsFor(100);
            break;
        }
        case State::OverviewFocused:
            Press(WXK_F2);
            // Being shown is not enough: the rows for this state send arrow keys and Escape that
            // must reach the overview.
            ASSERT_TRUE(PumpUntil([this] {
                return m_frame->IsOverviewShown() && m_frame->Overview()->HasFocus();
            })) << "F2 did not show and focus the overview";
            break;
        case State::DuringPaste:
            Enter(State::AfterOverviewTwice);
            // Gives the Ctrl+V below cells to paste, whatever an earlier row left on the
            // clipboard.
            ASSERT_TRUE(m_app.CopyCells(m_frame->CurrentLevel(), 0, 0, 2, 2));
            Press('v', wxMOD_CONTROL);
            ASSERT_TRUE(PumpUntil([this] { return m_canvas->IsPasting(); }))
                << "Ctrl+V did not start a paste";
            break;
        }
    }

    int CellAt(int x, int y) const
    {
        return m_app.Levels().CellCodeAt(m_frame->CurrentLevel(), x, y);
    }
};

// One key of the shortcuts window: how it is pressed, what is set up before
// the state is entered, and what it must have done. `states` lists where
// the row applies (all of them when empty).
struct KeyRow {
    // The name used by the shortcuts window, shown in failure traces. Several rows may share one,
    // such as "0 to 9" for the keys 7 and 0.
    std::string key;
    int code;
    int modifiers;
    // Runs after the state is entered and right before the key is pressed, so it must leave the
    // state intact, the focus above all.
    std::function<void()> prepare;
    // Polled until it is true or the time runs out, so it may run many times and should only look.
    // It should be false after `prepare`, or the row would pass without the key.
    std::function<bool()> effect;
    std::vector<State> states;
};

// Every state is crossed with the rows that apply to it, then with the dialog keys. Each press
// starts again from Reset(), so the rows do not depend on each other's order.
TEST_F(ShortcutKeysTest, EveryListedKeyWorksInEveryState)
{
    const std::vector<State> allStates = {State::AfterLoad, State::AfterOverviewTwice,
                                          State::AfterDialog, State::OverviewFocused,
                                          State::DuringPaste};
    // The states in which the level view should get the keys and no paste is running; tool, cursor
    // and selection keys are tried only in these.
    const std::vector<State> viewStates = {State::AfterLoad, State::AfterOverviewTwice,
                                           State::AfterDialog};
    MainFrame* frame = m_frame;
    LevelCanvas* canvas = m_canvas;
    EditorApp& app = m_app;
    // These locals carry what `prepare` saw over to `effect`. The lambdas hold them by reference,
    // which works because the rows do not outlive this function.
    wxPoint cursorBefore;
    int levelBefore = 0;
    // A stamp that every flip changes.
    auto asymmetricStamp = [canvas] {
        // Two rows of two different cells: X swaps the columns, giving "21" over "43", and Y swaps
        // the rows, giving "34" over "12". Neither result equals the start or the other, so each
        // key is told apart.
        CellBlock block;
        ParseCellBlock("12\n34\n", block);
        canvas->StartPaste(block);
    };
    // Builds a check for one level. `level` is captured by value, as the returned lambda outlives
    // this call. Levels count from 0, so the last is kLevelCount - 1.
    auto atLevel = [frame](int level) {
        return [frame, level] { return frame->CurrentLevel() == level; };
    };
    auto fromLevel = [frame](int level) {
        return [frame, level] { frame->GoToLevel(level, false); };
    };
    auto tool = [canvas](EditTool t) { return [canvas, t] { return canvas->Tool() == t; }; };
    auto toolFrom = [canvas](EditTool t) { return [canvas, t] { canvas->SetTool(t); }; };
    auto nothing = [] {};
    bool cursorWasShown = false;
    auto spaceFrom = [&app, canvas, &cursorWasShown] {
        app.SelectKind(9);
        cursorWasShown = canvas->IsCursorShown();
    };
    // Either result counts: a painted cell, or a cursor that was hidden and now shows. If the
    // cursor was already shown, only the edit will do.
    auto spaceDid = [&app, canvas, &cursorWasShown] {
        return app.IsModified() || (!cursorWasShown && canvas->IsCursorShown());
    };

    // Each row starts away from its goal. From level 5, for example, Page Down must reach 6 and
    // Page Up 4, and key 7 is pressed with kind 0 selected.
    std::vector<KeyRow> rows = {
        {"Page Down", WXK_PAGEDOWN, wxMOD_NONE, fromLevel(5), atLevel(6), {}},
        {"Page Up", WXK_PAGEUP, wxMOD_NONE, fromLevel(5), atLevel(4), {}},
        {"Home", WXK_HOME, wxMOD_NONE, fromLevel(5), atLevel(0), {}},
        {"End", WXK_END, wxMOD_NONE, fromLevel(5), atLevel(kLevelCount - 1), {}},
        {"0 to 9",
         '7',
         wxMOD_NONE,
         [&app] { app.SelectKind(0); },
         [frame] { return frame->CurrentKind() == 7; },
         {}},
        {"0 to 9",
         '0',
         wxMOD_NONE,
         [&app] { app.SelectKind(4); },
         [frame] { return frame->CurrentKind() == 0; },
         {}},
        // The arrows: the cursor in the level view, the level in the overview.
        {"Arrow keys (level view)", WXK_RIGHT, wxMOD_NONE,
         [canvas, &cursorBefore, &cursorWasShown] {
             cursorBefore = canvas->CursorCell();
             cursorWasShown = canvas->IsCursorShown();
         },
         // A hidden cursor may first go to the cell under the pointer.
         [canvas, &cursorBefore, &cursorWasShown] {
             // A cursor that was shown must have moved one column, from x = 3 to x = 4 for
             // instance. One that was hidden only has to appear, wherever that is.
             return canvas->IsCursorShown()
                 && (!cursorWasShown || canvas->CursorCell().x == cursorBefore.x + 1);
         },
         viewStates},
        {"Arrow keys (level view)", WXK_DOWN, wxMOD_CONTROL,
         [canvas, &cursorBefore] { cursorBefore = canvas->CursorCell(); },
         [canvas] { return canvas->IsCursorShown() && canvas->CursorCell().y == kMapRows - 1; },
         viewStates},
        {"Arrow keys (overview)",
         WXK_RIGHT,
         wxMOD_NONE,
         fromLevel(5),
         atLevel(6),
         {State::OverviewFocused}},
        {"Arrow keys (overview)",
         WXK_LEFT,
         wxMOD_NONE,
         fromLevel(5),
         atLevel(4),
         {State::OverviewFocused}},
        // A first Space or Return shows a hidden cursor; a shown one paints.
        {"Space or Return (level view)", WXK_SPACE, wxMOD_NONE, spaceFrom, spaceDid, viewStates},
        {"Space or Return (level view)", WXK_RETURN, wxMOD_NONE, spaceFrom, spaceDid, viewStates},
        {"Shift+Arrow keys (level view)", WXK_LEFT, wxMOD_SHIFT, [&app] { app.SelectKind(9); },
         [&app] { return app.IsModified(); }, viewStates},
        // During a paste, Return places the stamp where it is, on the level
        // shown (it was once the "-" button's key), and the paste goes on
        // until Escape ends it; X and Y flip the stamp.
        {"Space or Return (level view)",
         WXK_RETURN,
         wxMOD_NONE,
         [frame, canvas, &levelBefore, &cursorWasShown] {
             // Noted so that a Return that changes the level, as a focused button would make it
             // do, fails the row even if a stamp was placed.
             levelBefore = frame->CurrentLevel();
             cursorWasShown = canvas->IsCursorShown();
         },
         [&app, canvas, frame, &levelBefore, &cursorWasShown] {
             const bool placed = app.IsModified() && canvas->IsPasting();
             // With the cursor hidden, the first Return may only show it, which leaves the
             // document unmodified; the paste must still be running.
             const bool shown = !cursorWasShown && canvas->IsCursorShown() && canvas->IsPasting();
             return (placed || shown) && frame->CurrentLevel() == levelBefore;
         },
         {State::DuringPaste}},
        {"Escape",
         WXK_ESCAPE,
         wxMOD_NONE,
         nothing,
         [canvas, &app] { return !canvas->IsPasting() && !app.IsModified(); },
         {State::DuringPaste}},
        {"X", 'x', wxMOD_NONE, asymmetricStamp,
         [canvas] { return canvas->IsPasting() && FormatCellBlock(canvas->Stamp()) == "21\n43\n"; },
         {State::DuringPaste}},
        {"Y", 'y', wxMOD_NONE, asymmetricStamp,
         [canvas] { return canvas->IsPasting() && FormatCellBlock(canvas->Stamp()) == "34\n12\n"; },
         {State::DuringPaste}},
        {"Escape", WXK_ESCAPE, wxMOD_NONE, [canvas] { canvas->SelectAll(); },
         [canvas] { return !canvas->HasSelection(); }, viewStates},
        {"Escape",
         WXK_ESCAPE,
         wxMOD_NONE,
         nothing,
         [canvas] { return canvas->HasFocus(); },
         {State::OverviewFocused}},
        // The window's accelerators.
        {"Ctrl+G",
         'g',
         wxMOD_CONTROL,
         [frame] { frame->ShowGrid(false); },
         [frame] { return frame->IsGridShown(); },
         {}},
        {"Ctrl+R", 'r', wxMOD_CONTROL, nothing, [frame] { return frame->AreRowCostsShown(); }, {}},
        {"Ctrl+0",
         '0',
         wxMOD_CONTROL,
         [frame] { frame->SetZoom(2); },
         [frame] { return frame->Zoom() == 1; },
         {}},
        {"Ctrl+9",
         '9',
         wxMOD_CONTROL,
         [frame] { frame->SetZoom(4); },
         [frame] { return frame->Zoom() < 4; },
         {}},
        {"Ctrl+=",
         '=',
         wxMOD_CONTROL,
         [frame] { frame->SetZoom(1); },
         [frame] { return frame->Zoom() == 2; },
         {}},
        {"Ctrl+-",
         '-',
         wxMOD_CONTROL,
         [frame] { frame->SetZoom(2); },
         [frame] { return frame->Zoom() == 1; },
         {}},
        {"B", 'b', wxMOD_NONE, toolFrom(EditTool::Select), tool(EditTool::Brush), viewStates},
        {"L", 'l', wxMOD_NONE, nothing, tool(EditTool::Line), viewStates},
        {"R", 'r', wxMOD_NONE, nothing, tool(EditTool::Rectangle), viewStates},
        {"Shift+R", 'r', wxMOD_SHIFT, nothing, tool(EditTool::FilledRectangle), viewStates},
        {"F", 'f', wxMOD_NONE, nothing, tool(EditTool::Fill), viewStates},
        {"S", 's', wxMOD_NONE, nothing, tool(EditTool::Select), viewStates},
        {"Ctrl+A", 'a', wxMOD_CONTROL, nothing, [canvas] { return canvas->HasSelection(); },
         viewStates},
        {"Delete", WXK_DELETE, wxMOD_NONE, [canvas] { canvas->SelectAll(); },
         [&app] { return app.IsModified(); }, viewStates},
        {"Ctrl+X", 'x', wxMOD_CONTROL, [canvas] { canvas->SelectAll(); },
         [&app] { return app.IsModified(); }, viewStates},
        {"Ctrl+C", 'c', wxMOD_CONTROL,
         [canvas] {
             if (wxTheClipboard->Open()) {
                 // Plain text replaces any cells an earlier row copied, so the check below can
                 // pass only through this Ctrl+C. The clipboard takes ownership of the object, so
                 // it is not deleted here.
                 wxTheClipboard->SetData(new wxTextDataObject("not cells"));
                 wxTheClipboard->Close();
             }
             canvas->SelectAll();
         },
         [&app] {
             CellBlock block;
             // All cells were selected, so the copied block must be as wide as the map.
             return app.ReadClipboardCells(block) && block.width == kMapColumns;
         },
         viewStates},
        {"Ctrl+V", 'v', wxMOD_CONTROL,
         [&app, frame] { app.CopyCells(frame->CurrentLevel(), 0, 0, 2, 2); },
         [canvas] { return canvas->IsPasting(); }, viewStates},
        {"Ctrl+Z",
         'z',
         wxMOD_CONTROL,
         [] { MakeUnsavedChange(); },
         [&app] { return !app.IsModified(); },
         {}},
        {"Ctrl+Y",
         'y',
         wxMOD_CONTROL,
         [&app] {
             // Redo needs an undone edit. Undo leaves the document unmodified again, so only the
             // key can make the check true.
             MakeUnsavedChange();
             app.Undo();
         },
         [&app] { return app.IsModified(); },
         {}},
        {"Ctrl+Shift+Z",
         'z',
         wxMOD_CONTROL | wxMOD_SHIFT,
         [&app] {
             MakeUnsavedChange();
             app.Undo();
         },
         [&app] { return app.IsModified(); },
         {}},
        {"F2",
         WXK_F2,
         wxMOD_NONE,
         nothing,
         [frame] { return frame->IsOverviewShown(); },
         {State::AfterLoad, State::AfterOverviewTwice, State::AfterDialog, State::DuringPaste}},
        {"F2",
         WXK_F2,
         wxMOD_NONE,
         nothing,
         [frame, canvas] { return !frame->IsOverviewShown() && canvas->HasFocus(); },
         {State::OverviewFocused}},
        {"F3",
         WXK_F3,
         wxMOD_NONE,
         nothing,
         [frame] { return frame->IsBudgetShown(); },
         {State::AfterLoad, State::AfterOverviewTwice, State::AfterDialog, State::DuringPaste}},
    };
    // The keys that open a dialog: the dialog is noted and closed.
    const std::vector<std::pair<std::string, std::pair<int, int>>> dialogKeys = {
        {"Ctrl+O", {'o', wxMOD_CONTROL}}, {"Ctrl+Shift+S", {'s', wxMOD_CONTROL | wxMOD_SHIFT}},
        {"Ctrl+B", {'b', wxMOD_CONTROL}}, {"Ctrl+L", {'l', wxMOD_CONTROL}},
        {"Ctrl+I", {'i', wxMOD_CONTROL}}, {"Ctrl+E", {'e', wxMOD_CONTROL}},
        {"F1", {WXK_F1, wxMOD_NONE}},
    };

    for (State state : allStates) {
        for (const KeyRow& row : rows) {
            // An empty list means the row applies to every state; otherwise the row is skipped in
            // the states it does not name.
            if (!row.states.empty()
                && std::find(row.states.begin(), row.states.end(), state) == row.states.end())
                continue;
            // Adds a line such as "after F2 twice, Page Down" to any failure until the end of this
            // pass.
            SCOPED_TRACE(std::string(StateName(state)) + ", " + row.key);
            // Reset leaves the focus wherever it was, perhaps on the overview it has just hidden,
            // so the level view is focused before the state is entered.
            Reset();
            FocusAndWait(m_canvas);
            Enter(state);
            // Enter's assertions cannot leave this function. Without the check, the key would be
            // pressed in a state that was never reached, and its failure would mislead.
            if (HasFatalFailure())
                return;
            // This has to follow Enter: entering AfterLoad loads the fixture again, which would
            // discard an edit prepared earlier.
            row.prepare();
            Press(row.code, row.modifiers);
            // A failure here is not fatal, so one run reports all the keys that do nothing.
            EXPECT_TRUE(PumpUntil(row.effect, 1000)) << "the key did nothing";
        }
        for (const auto& [key, press] : dialogKeys) {
            SCOPED_TRACE(std::string(StateName(state)) + ", " + key);
            Reset();
            FocusAndWait(m_canvas);
            Enter(state);
            if (HasFatalFailure())
                return;
            ShowRealDialogs real;
            // Created after Enter, so the Go to Level dialog opened for AfterDialog is not among
            // its titles. With `false` the new dialog is answered with Cancel and never opens.
            DialogCloser closer(false);
            Press(press.first, press.second);
            EXPECT_TRUE(PumpUntil([&closer] { return !closer.Titles().empty(); }, 1000))
                << "no dialog was shown";
        }
    }
}

// Every key the shortcuts window lists is a row above or opens a dialog
// there, or is one the table cannot press without leaving the test
// (closing the window, saving the fixture, starting an emulator), or a
// mouse action.
TEST(ShortcutKeysListTest, TheTableCoversTheListedKeys)
{
    // A list kept by hand, separate from the rows above. The texts must match those of
    // ShortcutLines() exactly, so rewording a key in the window means changing it here too.
    const std::vector<std::string> covered = {"Page Down",
                                              "Page Up",
                                              "Home",
                                              "End",
                                              "0 to 9",
                                              "Arrow keys (level view)",
                                              "Arrow keys (overview)",
                                              "Space or Return (level view)",
                                              "Shift+Arrow keys (level view)",
                                              "Escape",
                                              "Ctrl+G",
                                              "Ctrl+R",
                                              "Ctrl+0",
                                              "Ctrl+9",
                                              "Ctrl+=",
                                              "Ctrl+-",
                                              "Ctrl++",
                                              "B",
                                              "L",
                                              "R",
                                              "Shift+R",
                                              "F",
                                              "S",
                                              "Ctrl+A",
                                              "Delete",
                                              "Ctrl+X",
                                              "Ctrl+C",
                                              "Ctrl+V",
                                              "X",
                                              "Y",
                                              "Ctrl+Z",
                                              "Ctrl+Y",
                                              "Ctrl+Shift+Z",
                                              "F2",
                                              "F3",
                                              "Ctrl+O",
                                              "Ctrl+Shift+S",
                                              "Ctrl+B",
                                              "Ctrl+L",
                                              "Ctrl+I",
                                              "Ctrl+E",
                                              "F1"};
    // A key named here passes without being pressed, so moving one here takes it out of the check.
    const std::vector<std::string> left = {"Ctrl+S", "Ctrl+Q", "F5", "Shift+F5",
                                           "Shift+F10 or Menu (overview)"};
    for (const ShortcutLine& line : ShortcutLines()) {
        const std::string key = line.keys.utf8_string();
        // Mouse actions are recognised by words in the text, and the case matters: "Click", "Drag"
        // and "Drop" are capitalised, "button" and "wheel" are not.
        const bool mouse = key.find("button") != std::string::npos
            || key.find("Click") != std::string::npos || key.find("Drag") != std::string::npos
            || key.find("Drop") != std::string::npos || key.find("wheel") != std::string::npos;
        const bool found = std::find(covered.begin(), covered.end(), key) != covered.end()
            || std::find(left.begin(), left.end(), key) != left.end();
        // The loop goes on after a failure, so every unknown key is named in one run. The check
        // goes one way: a name in the lists that the window no longer shows is not reported.
        EXPECT_TRUE(mouse || found) << "no row for \"" << key << "\"";
    }
}

}  // namespace
