#ifndef PITMAZE_UI_SHORTCUT_TABLE_H
#define PITMAZE_UI_SHORTCUT_TABLE_H

#include <vector>

#include <wx/string.h>

// One line of Help > Keyboard Shortcuts: the key or mouse action as the
// user presses it ("Ctrl+S", "Right button") and what it does.
struct ShortcutEntry {
    wxString keys;
    wxString action;
};

// Every key and mouse action of the editor, in the order the window lists
// them. The one list: a new key is added here, and the window shows it.
std::vector<ShortcutEntry> ShortcutTable();

#endif
