#ifndef PITMAZE_UI_ABOUT_BOX_H
#define PITMAZE_UI_ABOUT_BOX_H

#include <wx/aboutdlg.h>

class wxWindow;

// What Help > About Pitmaze shows: the name, the version, the licence (named
// in the description, its whole text behind the box's licence button), the
// copyright and the version of the toolkit the program runs on.
wxAboutDialogInfo PitmazeAboutInfo();

// Shows the About box (the desktop's own where there is one).
void ShowAboutBox(wxWindow* parent);

#endif
