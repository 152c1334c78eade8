#ifndef PITMAZE_UI_SHORTCUTS_DIALOG_H
#define PITMAZE_UI_SHORTCUTS_DIALOG_H

#include <vector>

#include <wx/dialog.h>

class wxListCtrl;

// Help > Keyboard Shortcuts: every line of ShortcutLines(), one row a key,
// in two lists side by side (the first half of the lines, then the rest),
// each of two columns, key and action; so that every row shows whole on a
// screen 1,024 pixels high.
class ShortcutsDialog : public wxDialog
{
public:
    explicit ShortcutsDialog(wxWindow* parent);

    // The lists, left to right.
    const std::vector<wxListCtrl*>& Lists() const { return m_lists; }

private:
    std::vector<wxListCtrl*> m_lists;
};

#endif
