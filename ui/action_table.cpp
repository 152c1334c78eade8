#include "ui/action_table.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include "ui/frame_actions.h"
#include "ui/main_frame.h"
#include "ui/tool_icons.h"

Action& Action::Keys(std::vector<ActionKey> list)
{
    keys = std::move(list);
    return *this;
}

Action& Action::Says(const char* text)
{
    summary = text;
    return *this;
}

Action& Action::Item(ActionItem kind)
{
    item = kind;
    return *this;
}

Action& Action::SeparatorBefore()
{
    separatorBefore = true;
    return *this;
}

Action& Action::Runs(Run handler)
{
    run = std::move(handler);
    return *this;
}

Action& Action::TakesKeyFirst(KeyRun handler)
{
    keyRun = std::move(handler);
    return *this;
}

Action& Action::EnabledWhen(Test test)
{
    enabled = std::move(test);
    return *this;
}

Action& Action::CheckedWhen(Test test)
{
    checked = std::move(test);
    return *this;
}

Action& Action::LabelledBy(Label text)
{
    dynamicLabel = std::move(text);
    return *this;
}

Action& Action::OnToolBar(int group, const wxString& name, wxBitmapBundle (*icon)())
{
    toolBarGroup = group;
    toolName = name;
    toolIcon = icon;
    return *this;
}

namespace {

using M = MainFrame;
using A = FrameActions;

bool Loaded(const A& a)
{
    return a.IsRomLoaded();
}

bool Selection(const A& a)
{
    return a.HasSelection();
}

bool Pasting(const A& a)
{
    return a.IsPasting();
}

// A tool's row: its menu item, its key, its place on the tool bar.
Action Tool(EditTool tool, const char* label, const char* key, const char* says,
            wxBitmapBundle (*icon)())
{
    return Action(M::ID_TOOL_BRUSH + static_cast<int>(tool), ActionMenu::Tools, label)
        .Item(ActionItem::Radio)
        .Keys({key})
        .Says(says)
        .Runs([tool](A& a) { a.ChooseTool(tool); })
        .CheckedWhen([tool](const A& a) { return a.Tool() == tool; })
        .OnToolBar(0, EditToolName(tool), icon);  // translated where shown
}

wxBitmapBundle BrushIcon() { return ToolIcon(EditTool::Brush); }
wxBitmapBundle LineIcon() { return ToolIcon(EditTool::Line); }
wxBitmapBundle RectangleIcon() { return ToolIcon(EditTool::Rectangle); }
wxBitmapBundle FilledRectangleIcon() { return ToolIcon(EditTool::FilledRectangle); }
wxBitmapBundle FillIcon() { return ToolIcon(EditTool::Fill); }
wxBitmapBundle SelectIcon() { return ToolIcon(EditTool::Select); }

std::vector<Action> MakeTable()
{
    const ActionMenu file = ActionMenu::File;
    const ActionMenu edit = ActionMenu::Edit;
    const ActionMenu view = ActionMenu::View;
    const ActionMenu level = ActionMenu::Level;
    const ActionMenu help = ActionMenu::Help;
    const ActionMenu none = ActionMenu::None;
    return {
        Action(M::ID_LOAD, file, wxTRANSLATE("L&oad File")).Keys({"Ctrl+O"}).Says(wxTRANSLATE("Load a ROM"))
            .Runs([](A& a) { a.Load(); }),
        Action(M::ID_RECENT_FIRST, file, wxTRANSLATE("Open &Recent")).Item(ActionItem::RecentFiles),
        Action(M::ID_SAVE, file, wxTRANSLATE("&Save File")).Keys({"Ctrl+S"})
            .Says(wxTRANSLATE("Save the levels into the ROM")).Runs([](A& a) { a.Save(); }),
        Action(M::ID_SAVE_AS, file, wxTRANSLATE("Save &As\xE2\x80\xA6")).Keys({"Ctrl+Shift+S"})
            .Says(wxTRANSLATE("Save the ROM under a new name")).Runs([](A& a) { a.SaveAs(); }),
        // Sharing a pack: patches and pictures.
        Action(M::ID_CREATE_PATCH, file, wxTRANSLATE("Create &Patch\xE2\x80\xA6"))
            .SeparatorBefore()
            .Says(wxTRANSLATE("Write a patch from the unmodified ROM to the edited one"))
            .Runs([](A& a) { a.CreatePatch(); }).EnabledWhen(Loaded),
        Action(M::ID_APPLY_PATCH, file, wxTRANSLATE("Appl&y Patch\xE2\x80\xA6"))
            .Says(wxTRANSLATE("Apply a patch to a clean ROM and open the result"))
            .Runs([](A& a) { a.ApplyPatch(); }),
        Action(M::ID_EXPORT_PICTURE, file, wxTRANSLATE("Export P&icture\xE2\x80\xA6"))
            .Says(wxTRANSLATE("Export the level shown or all 50 levels as a PNG picture"))
            .Runs([](A& a) { a.ExportPicture(); }).EnabledWhen(Loaded),
        Action(M::ID_CALC_BITS, file, wxTRANSLATE("&Calculate Bits Used")).SeparatorBefore().Keys({"Ctrl+B"})
            .Says(wxTRANSLATE("Calculate the bits the levels use")).Runs([](A& a) { a.CalcBits(); }),
        Action(M::ID_EXIT, file, wxTRANSLATE("E&xit")).SeparatorBefore().Keys({"Ctrl+Q"}).Says(wxTRANSLATE("Exit"))
            .Runs([](A& a) { a.Exit(); }),

        // Undo and Redo name the step they take back or apply again.
        Action(M::ID_UNDO, edit, wxTRANSLATE("&Undo")).Keys({"Ctrl+Z"}).Says(wxTRANSLATE("Undo"))
            .Runs([](A& a) { a.Undo(); })
            .EnabledWhen([](const A& a) { return a.CanUndo(); })
            .LabelledBy([](const A& a) { return a.UndoMenuLabel(); })
            .OnToolBar(1, wxTRANSLATE("Undo"), UndoIcon),
        Action(M::ID_REDO, edit, wxTRANSLATE("&Redo")).Keys({"Ctrl+Shift+Z", "Ctrl+Y"}).Says(wxTRANSLATE("Redo"))
            .Runs([](A& a) { a.Redo(); })
            .EnabledWhen([](const A& a) { return a.CanRedo(); })
            .LabelledBy([](const A& a) { return a.RedoMenuLabel(); })
            .OnToolBar(1, wxTRANSLATE("Redo"), RedoIcon),
        // The clipboard items act on the level view's selection.
        Action(M::ID_CUT, edit, wxTRANSLATE("Cu&t")).SeparatorBefore().Keys({"Ctrl+X"})
            .Says(wxTRANSLATE("Cut the selected cells")).Runs([](A& a) { a.Cut(); }).EnabledWhen(Selection),
        Action(M::ID_COPY, edit, wxTRANSLATE("&Copy")).Keys({"Ctrl+C"}).Says(wxTRANSLATE("Copy the selected cells as text"))
            .Runs([](A& a) { a.Copy(); }).EnabledWhen(Selection),
        Action(M::ID_PASTE, edit, wxTRANSLATE("&Paste")).Keys({"Ctrl+V"})
            .Says(wxTRANSLATE("Paste cells as a stamp: each click places it, Escape ends"))
            .Runs([](A& a) { a.Paste(); })
            .EnabledWhen([](const A& a) { return a.CanPaste(); }),
        Action(M::ID_DELETE, edit, wxTRANSLATE("&Delete")).Keys({{"Del", "Delete"}})
            .Says(wxTRANSLATE("Empty the selected cells")).Runs([](A& a) { a.Delete(); })
            .EnabledWhen(Selection),
        // The stamp of a paste, mirrored while it follows the pointer.
        Action(M::ID_FLIP_LEFT_RIGHT, edit, wxTRANSLATE("Flip Stamp &Horizontally")).Keys({"X"})
            .Says(wxTRANSLATE("Flip the stamp left to right while pasting"))
            .Runs([](A& a) { a.FlipStamp(true); }).EnabledWhen(Pasting),
        Action(M::ID_FLIP_TOP_BOTTOM, edit, wxTRANSLATE("Flip Stamp &Vertically")).Keys({"Y"})
            .Says(wxTRANSLATE("Flip the stamp top to bottom while pasting"))
            .Runs([](A& a) { a.FlipStamp(false); }).EnabledWhen(Pasting),
        Action(M::ID_SELECT_ALL, edit, wxTRANSLATE("Select &All")).SeparatorBefore().Keys({"Ctrl+A"})
            .Says(wxTRANSLATE("Select the whole level")).Runs([](A& a) { a.SelectAll(); }).EnabledWhen(Loaded),
        Action(wxID_PREFERENCES, edit, wxTRANSLATE("Pr&eferences\xE2\x80\xA6")).SeparatorBefore()
            .Runs([](A& a) { a.Preferences(); }),

        // Ctrl+= is "+" without Shift; the number pad's keys do the same.
        Action(M::ID_ZOOM_IN, view, wxTRANSLATE("Zoom &In"))
            .Keys({"Ctrl++", "Ctrl+=", {"Ctrl+KP_Add", nullptr}}).Says(wxTRANSLATE("Zoom in"))
            .Runs([](A& a) { a.Zoom(+1); }),
        Action(M::ID_ZOOM_OUT, view, wxTRANSLATE("Zoom &Out")).Keys({"Ctrl+-", {"Ctrl+KP_Subtract", nullptr}})
            .Says(wxTRANSLATE("Zoom out")).Runs([](A& a) { a.Zoom(-1); }),
        Action(M::ID_ACTUAL_SIZE, view, wxTRANSLATE("&Actual Size")).Keys({"Ctrl+0"})
            .Says(wxTRANSLATE("Actual size (16 pixels a cell)")).Runs([](A& a) { a.ActualSize(); }),
        // Ctrl+0 is Actual Size; its neighbour fits.
        Action(M::ID_ZOOM_TO_FIT, view, wxTRANSLATE("Zoom to &Fit")).Keys({"Ctrl+9"})
            .Says(wxTRANSLATE("Zoom so that the whole level fits the window"))
            .Runs([](A& a) { a.ZoomToFit(); }),
        Action(M::ID_SHOW_GRID, view, wxTRANSLATE("Show &Grid")).SeparatorBefore().Item(ActionItem::Check)
            .Keys({"Ctrl+G"}).Says(wxTRANSLATE("Show or hide the grid")).Runs([](A& a) { a.ToggleGrid(); })
            .CheckedWhen([](const A& a) { return a.IsGridShown(); }),
        Action(M::ID_SHOW_ROW_COSTS, view, wxTRANSLATE("Show &Row Costs")).Item(ActionItem::Check)
            .Keys({"Ctrl+R"}).Says(wxTRANSLATE("Show or hide each row's form and bits"))
            .Runs([](A& a) { a.ToggleRowCosts(); })
            .CheckedWhen([](const A& a) { return a.AreRowCostsShown(); }),
        Action(M::ID_OVERVIEW, view, wxTRANSLATE("Level Over&view")).Item(ActionItem::Check)
            .Keys({"F2"})
            .Says(wxTRANSLATE("Show or hide the overview of the 50 levels"))
            .Runs([](A& a) { a.ToggleOverview(); })
            .CheckedWhen([](const A& a) { return a.IsOverviewShown(); }),
        Action(M::ID_BUDGET, view, wxTRANSLATE("&Budget")).Item(ActionItem::Check).Keys({"F3"})
            .Says(wxTRANSLATE("Show or hide where the bits go and how to save them"))
            .Runs([](A& a) { a.ToggleBudget(); })
            .CheckedWhen([](const A& a) { return a.IsBudgetShown(); }),

        Action(M::ID_IMPORT, level, wxTRANSLATE("&Import Level")).Keys({"Ctrl+I"})
            .Says(wxTRANSLATE("Import a level file into the level shown")).Runs([](A& a) { a.Import(); }),
        Action(M::ID_EXPORT, level, wxTRANSLATE("&Export Level")).Keys({"Ctrl+E"})
            .Says(wxTRANSLATE("Export the level shown to a level file")).Runs([](A& a) { a.Export(); }),
        // The overview's context menu for the level shown.
        Action(M::ID_MOVE_LEVEL_TO, level, wxTRANSLATE("&Move to\xE2\x80\xA6")).SeparatorBefore()
            .Runs([](A& a) { a.SlotCommandOnShownLevel(SlotCommand::MoveTo); })
            .EnabledWhen(Loaded),
        Action(M::ID_SWAP_LEVEL_WITH, level, wxTRANSLATE("&Swap with\xE2\x80\xA6"))
            .Runs([](A& a) { a.SlotCommandOnShownLevel(SlotCommand::SwapWith); })
            .EnabledWhen(Loaded),
        Action(M::ID_COPY_LEVEL_TO, level, wxTRANSLATE("&Copy to\xE2\x80\xA6"))
            .Runs([](A& a) { a.SlotCommandOnShownLevel(SlotCommand::CopyTo); })
            .EnabledWhen(Loaded),
        Action(M::ID_CLEAR_LEVEL, level, wxTRANSLATE("C&lear"))
            .Runs([](A& a) { a.SlotCommandOnShownLevel(SlotCommand::Clear); })
            .EnabledWhen(Loaded),
        Action(M::ID_GO_TO_LEVEL, level, wxTRANSLATE("&Go to Level\xE2\x80\xA6")).SeparatorBefore()
            .Keys({"Ctrl+L"}).Says(wxTRANSLATE("Go to a level by its number"))
            .Runs([](A& a) { a.AskLevel(); }),
        Action(M::ID_TEST_EMULATOR, level, wxTRANSLATE("&Test in Emulator")).Keys({"F5"})
            .Says(wxTRANSLATE("Test the levels in an emulator")).Runs([](A& a) { a.TestInEmulator(); }),
        Action(M::ID_TEST_THIS_LEVEL, level, wxTRANSLATE("Test T&his Level")).Keys({"Shift+F5"})
            .Says(wxTRANSLATE("Test in an emulator, starting on the level shown"))
            .Runs([](A& a) { a.TestThisLevel(); }).EnabledWhen(Loaded),

        Tool(EditTool::Brush, wxTRANSLATE("&Brush"), "B", wxTRANSLATE("Brush tool"), BrushIcon),
        Tool(EditTool::Line, wxTRANSLATE("&Line"), "L", wxTRANSLATE("Line tool"), LineIcon),
        Tool(EditTool::Rectangle, wxTRANSLATE("&Rectangle"), "R", wxTRANSLATE("Rectangle tool"), RectangleIcon),
        Tool(EditTool::FilledRectangle, wxTRANSLATE("F&illed Rectangle"), "Shift+R", wxTRANSLATE("Filled rectangle tool"),
             FilledRectangleIcon),
        Tool(EditTool::Fill, wxTRANSLATE("&Fill"), "F", wxTRANSLATE("Fill tool"), FillIcon),
        Tool(EditTool::Select, wxTRANSLATE("&Select"), "S", wxTRANSLATE("Select tool"), SelectIcon),

        Action(M::ID_SHORTCUTS, help, wxTRANSLATE("&Keyboard Shortcuts\xE2\x80\xA6"))
            .Keys({"F1"}).Says(wxTRANSLATE("List the keys and what they do"))
            .Runs([](A& a) { a.Shortcuts(); }),
        Action(wxID_ABOUT, help, wxTRANSLATE("&About Pitmaze\xE2\x80\xA6"))
            .Runs([](A& a) { a.About(); }),

        // The window's own keys, taken before the control with the focus:
        // the slider would move five levels on a page key, or to its ends.
        Action(wxID_ANY, none, nullptr)
            .Keys({{wxACCEL_NORMAL, WXK_ESCAPE, WXK_ESCAPE, "Escape"}})
            .Says(wxTRANSLATE("End a paste, a shape or a selection; leave the overview"))
            .TakesKeyFirst([](A& a, int) { return a.CancelToolAction(); }),
        Action(wxID_ANY, none, nullptr)
            .Keys({{wxACCEL_NORMAL, WXK_PAGEUP, WXK_PAGEUP, "Page Up"},
                   {wxACCEL_NORMAL, WXK_NUMPAD_PAGEUP, WXK_NUMPAD_PAGEUP, nullptr}})
            .Says(wxTRANSLATE("Previous level"))
            .TakesKeyFirst([](A& a, int) { return a.StepLevel(-1); }),
        Action(wxID_ANY, none, nullptr)
            .Keys({{wxACCEL_NORMAL, WXK_PAGEDOWN, WXK_PAGEDOWN, "Page Down"},
                   {wxACCEL_NORMAL, WXK_NUMPAD_PAGEDOWN, WXK_NUMPAD_PAGEDOWN, nullptr}})
            .Says(wxTRANSLATE("Next level"))
            .TakesKeyFirst([](A& a, int) { return a.StepLevel(+1); }),
        Action(wxID_ANY, none, nullptr)
            .Keys({{wxACCEL_NORMAL, WXK_HOME, WXK_HOME, "Home"},
                   {wxACCEL_NORMAL, WXK_NUMPAD_HOME, WXK_NUMPAD_HOME, nullptr}})
            .Says(wxTRANSLATE("First level"))
            .TakesKeyFirst([](A& a, int) { return a.GoToEnd(false); }),
        Action(wxID_ANY, none, nullptr)
            .Keys({{wxACCEL_NORMAL, WXK_END, WXK_END, "End"},
                   {wxACCEL_NORMAL, WXK_NUMPAD_END, WXK_NUMPAD_END, nullptr}})
            .Says(wxTRANSLATE("Last level"))
            .TakesKeyFirst([](A& a, int) { return a.GoToEnd(true); }),
        // Like a click on the picker, also before a ROM is loaded.
        Action(wxID_ANY, none, nullptr)
            .Keys({{wxACCEL_NORMAL, '0', '9', wxTRANSLATE("0 to 9")},
                   {wxACCEL_NORMAL, WXK_NUMPAD0, WXK_NUMPAD9, nullptr}})
            .Says(wxTRANSLATE("Choose the kind to paint: tiles 0-7, 8 guard, 9 player"))
            .TakesKeyFirst([](A& a, int offset) { return a.SelectKind(offset); }),

        // What the views do by themselves, listed for the user.
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Arrow keys (overview)")}})
            .Says(wxTRANSLATE("Show the level before, after, above or below")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Shift+F10 or Menu (overview)")}})
            .Says(wxTRANSLATE("Move, swap, copy, clear, export or import the level")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Arrow keys (level view)")}})
            .Says(wxTRANSLATE("Move the cell cursor; with Ctrl, to the level's edge")),
        Action(wxID_ANY, none, nullptr)
            .Keys({{0, 0, 0, wxTRANSLATE("Space or Return (level view)")}})
            .Says(wxTRANSLATE("Use the tool at the cursor (twice for lines and rectangles)")),
        Action(wxID_ANY, none, nullptr)
            .Keys({{0, 0, 0, wxTRANSLATE("Shift+Arrow keys (level view)")}})
            .Says(wxTRANSLATE("Brush: paint each cell passed; Select: extend the selection")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Left button")}})
            .Says(wxTRANSLATE("Use the tool: paint, draw, fill or select")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Right button")}})
            .Says(wxTRANSLATE("Take the kind of the cell under the pointer")),
        Action(wxID_ANY, none, nullptr)
            .Keys({{0, 0, 0, wxTRANSLATE("Ctrl+mouse wheel (level view)")}})
            .Says(wxTRANSLATE("Zoom in or out, keeping the cell under the pointer")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Click on the kinds")}})
            .Says(wxTRANSLATE("Choose the kind to paint")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Click a level (overview)")}})
            .Says(wxTRANSLATE("Show that level")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Drag a level (overview)")}})
            .Says(wxTRANSLATE("Move it to the line; with Ctrl, copy it onto the outlined slot")),
        Action(wxID_ANY, none, nullptr)
            .Keys({{0, 0, 0, wxTRANSLATE("Drag the overview's bar")}})
            .Says(wxTRANSLATE("Widen or narrow the overview")),
        Action(wxID_ANY, none, nullptr).Keys({{0, 0, 0, wxTRANSLATE("Drop a file on the window")}})
            .Says(wxTRANSLATE("Open it as a ROM")),
    };
}

}  // namespace

const std::vector<Action>& ActionTable()
{
    static const std::vector<Action> table = MakeTable();
    return table;
}

const char* ActionMenuTitle(ActionMenu menu)
{
    switch (menu) {
    case ActionMenu::File:
        return wxTRANSLATE("&File");
    case ActionMenu::Edit:
        return wxTRANSLATE("&Edit");
    case ActionMenu::View:
        return wxTRANSLATE("&View");
    case ActionMenu::Level:
        return wxTRANSLATE("&Level");
    case ActionMenu::Tools:
        return wxTRANSLATE("&Tools");
    case ActionMenu::Help:
        return wxTRANSLATE("&Help");
    case ActionMenu::None:
        break;
    }
    return nullptr;
}

wxString ActionText(const char* text)
{
    if (text == nullptr)
        return wxString();
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxString ActionMenuLabel(const Action& action)
{
    wxString text = ActionText(action.label);
    if (!action.keys.empty() && action.keys.front().text != nullptr)
        text += "\t" + wxString(action.keys.front().text);
    return text;
}

wxString ActionToolName(const Action& action)
{
    return wxGetTranslation(action.toolName);
}

wxString ActionToolTip(const Action& action)
{
    // TRANSLATORS: a tool bar button's tooltip: the tool's name, then its key.
    return wxString::Format(_("%s (%s)"), ActionToolName(action),
                            ActionText(action.keys.front().listed));
}

std::vector<ShortcutLine> ShortcutLines()
{
    std::vector<ShortcutLine> lines;
    for (const Action& action : ActionTable()) {
        for (const ActionKey& key : action.keys) {
            if (key.listed != nullptr)
                lines.push_back({ActionText(key.listed), ActionText(action.summary)});
        }
    }
    return lines;
}
