#include "ui/budget_status_bar.h"

#include <wx/statusbr.h>

namespace {

// The native status bar, which keeps whether the budget is over; its
// fields have no colours of their own.
class BudgetStatusBar : public wxStatusBar
{
public:
    explicit BudgetStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, 0) {}

    bool m_budgetOver = false;
};

}  // namespace

wxStatusBar* NewBudgetStatusBar(wxWindow* parent)
{
    return new BudgetStatusBar(parent);
}

void ShowBudgetOver(wxStatusBar* bar, bool over)
{
    static_cast<BudgetStatusBar*>(bar)->m_budgetOver = over;
}

bool IsBudgetShownOver(const wxStatusBar* bar)
{
    return static_cast<const BudgetStatusBar*>(bar)->m_budgetOver;
}
