#ifndef PITMAZE_UI_BUDGET_STATUS_BAR_H
#define PITMAZE_UI_BUDGET_STATUS_BAR_H

class wxStatusBar;
class wxWindow;

// The main window's status bar. Its first field, the bit budget, can show
// its text in the error colour while the levels take more bits than the
// range holds. On GTK the toolkit draws the bar itself and the colour is
// drawn (budget_status_bar_posix.cpp); the native bar of Windows has no
// colour per field, and there the text alone says it
// (budget_status_bar_windows.cpp).
wxStatusBar* NewBudgetStatusBar(wxWindow* parent);

// Shows the budget field over (error colour) or not; and whether it is.
void ShowBudgetOver(wxStatusBar* bar, bool over);
bool IsBudgetShownOver(const wxStatusBar* bar);

#endif
