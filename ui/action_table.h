#ifndef PITMAZE_UI_ACTION_TABLE_H
#define PITMAZE_UI_ACTION_TABLE_H

#include <functional>
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/string.h>

class FrameActions;

// The menu an action sits in, in the order of the menu bar; None for the
// window's keys and the lines that only the Keyboard Shortcuts window shows.
enum class ActionMenu { None, File, Edit, View, Level, Tools, Help };

// How the action's menu item behaves; RecentFiles is File > Open Recent,
// which the window fills with the recent files.
enum class ActionItem { Normal, Check, Radio, RecentFiles };

// A key of an action. `text` is the key as the menu shows it and as the
// toolkit reads it ("Ctrl+Shift+Z", "Del", "Ctrl+KP_Add"); `listed` is how
// the Keyboard Shortcuts window names it (nullptr: not listed, e.g. the
// number pad's twin of a key). A key given by its codes may stand for a
// run of keys ('0' to '9').
struct ActionKey {
    ActionKey(const char* text) : text(text), listed(text) {}
    ActionKey(const char* text, const char* listed) : text(text), listed(listed) {}
    ActionKey(int flags, int code, int lastCode, const char* listed)
        : listed(listed), flags(flags), code(code), lastCode(lastCode)
    {
    }

    const char* text = nullptr;
    const char* listed = nullptr;
    int flags = 0;  // wxACCEL_CTRL... (with `code`, when there is no `text`)
    int code = 0;
    int lastCode = 0;
};

// One command of the editor, or one line of the Keyboard Shortcuts window
// that is no command (a mouse gesture, the overview's own keys). Rows are
// made with the chained setters:
//   Action(ID_SAVE, ActionMenu::File, "&Save File").Keys({"Ctrl+S"})
//       .Says("Save the levels into the ROM").Runs(...)
struct Action {
    using Run = std::function<void(FrameActions&)>;
    // A key the window takes before the control with the focus (Page Up,
    // the digits, Escape): told which key of a run was pressed (0 for the
    // first), it says whether it used the key.
    using KeyRun = std::function<bool(FrameActions&, int offset)>;
    using Test = std::function<bool(const FrameActions&)>;
    using Label = std::function<wxString(const FrameActions&)>;

    Action(int id, ActionMenu menu, const char* label) : id(id), menu(menu), label(label) {}

    Action& Keys(std::vector<ActionKey> list);
    Action& Says(const char* text);
    Action& Item(ActionItem kind);
    Action& SeparatorBefore();
    Action& Runs(Run handler);
    Action& TakesKeyFirst(KeyRun handler);
    Action& EnabledWhen(Test test);
    Action& CheckedWhen(Test test);
    Action& LabelledBy(Label text);
    // On the tool bar: `group` orders it (a separator between groups),
    // `name` is its label (English, translated where it is shown), the
    // tooltip is "NAME (KEY)".
    Action& OnToolBar(int group, const wxString& name, wxBitmapBundle (*icon)());

    int id;
    ActionMenu menu;
    const char* label;  // UTF-8, with its mnemonic, without the key
    std::vector<ActionKey> keys;  // the first is the menu's
    const char* summary = nullptr;  // the Keyboard Shortcuts window's text
    ActionItem item = ActionItem::Normal;
    bool separatorBefore = false;
    Run run;
    KeyRun keyRun;
    Test enabled;  // empty: always enabled
    Test checked;
    Label dynamicLabel;  // the whole menu label, key included
    int toolBarGroup = -1;
    wxString toolName;
    wxBitmapBundle (*toolIcon)() = nullptr;
};

// Every command of the main window, in the order of the menu bar, then the
// window's own keys and the gestures: the menus, the accelerators, the
// tool bar, enabling and the Keyboard Shortcuts window are all made from it.
const std::vector<Action>& ActionTable();

// A text of the table (UTF-8, marked with wxTRANSLATE) in the user's
// language.
wxString ActionText(const char* text);

// The title of `menu` on the menu bar (English, with its mnemonic; shown
// translated); null for ActionMenu::None.
const char* ActionMenuTitle(ActionMenu menu);

// The menu item's text: the translated label, a tab and the first key.
wxString ActionMenuLabel(const Action& action);

// The tool bar button's label in the user's language.
wxString ActionToolName(const Action& action);

// "Undo (Ctrl+Z)": the tool bar's tooltip.
wxString ActionToolTip(const Action& action);

// One line of Help > Keyboard Shortcuts.
struct ShortcutLine {
    wxString keys;
    wxString action;
};

// Every listed key of the table with what it does, in the table's order.
std::vector<ShortcutLine> ShortcutLines();

#endif
