#ifndef PITMAZE_UI_DIALOG_FRONT_H
#define PITMAZE_UI_DIALOG_FRONT_H

class wxDialog;

// Makes `dialog` come above its parent and take the keyboard focus each
// time it is shown. A window manager may put a dialog shown while its
// parent is still coming up (the offsets dialog of a ROM named on the
// command line) behind that parent, where it looks like a program that
// hangs; the dialog asks again once it is on the screen. The control that
// had the focus in it keeps it. Every dialog of the editor calls this.
void BringForwardWhenShown(wxDialog& dialog);

#endif
