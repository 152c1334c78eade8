#ifndef PITMAZE_UI_ACTION_BARS_H
#define PITMAZE_UI_ACTION_BARS_H

class wxMenu;
class wxMenuBar;
class wxToolBar;

// The menu bar of the action table: File, Edit, View, Level, Tools and
// Help, each item as its row says. `recentMenu` receives File > Open
// Recent, which the window fills.
wxMenuBar* MakeActionMenuBar(wxMenu** recentMenu);

// The tool bar's tools of the action table, group by group with a
// separator between, then Realize().
void FillActionToolBar(wxToolBar* bar);

#endif
