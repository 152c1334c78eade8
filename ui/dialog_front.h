#ifndef PITMAZE_UI_DIALOG_FRONT_H
#define PITMAZE_UI_DIALOG_FRONT_H

#include <wx/modalhook.h>

class wxDialog;
class wxWindow;

// Makes `dialog` come above its parent and take the keyboard focus each
// time it is shown. A window manager may put a dialog shown while its
// parent is still coming up (the offsets dialog of a ROM named on the
// command line) behind that parent, where it looks like a program that
// hangs; the dialog asks again once it is on the screen. The control that
// had the focus in it keeps it. Every dialog of the editor calls this.
void BringForwardWhenShown(wxDialog& dialog);

// While it lives, gives the keyboard focus to `target` each time the last
// modal dialog of the program has closed (a message box, a file selector,
// a dialog of the editor's own), whatever had it before: the main window's
// keys keep working without a click.
class FocusAfterDialogs : public wxModalDialogHook
{
public:
    explicit FocusAfterDialogs(wxWindow& target);
    ~FocusAfterDialogs() override;
    FocusAfterDialogs(const FocusAfterDialogs&) = delete;
    FocusAfterDialogs& operator=(const FocusAfterDialogs&) = delete;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    wxWindow& m_target;
};

#endif
