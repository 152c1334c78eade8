#ifndef PITMAZE_UI_SHORTCUTS_DIALOG_H
#define PITMAZE_UI_SHORTCUTS_DIALOG_H

#include <wx/dialog.h>

class wxListCtrl;

// Help > Keyboard Shortcuts: every line of ShortcutLines() in a list of two
// columns, key and action.
class ShortcutsDialog : public wxDialog
{
public:
    explicit ShortcutsDialog(wxWindow* parent);

    wxListCtrl* m_list;
};

#endif
