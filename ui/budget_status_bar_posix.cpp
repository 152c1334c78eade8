#include "ui/budget_status_bar.h"

#include <wx/dc.h>
#include <wx/statusbr.h>

namespace {

constexpr int kBudgetField = 0;

// The status bar, with plain fields (the texts are short; one that
// ellipsizes measures its text on every change). The toolkit's own paints
// a field at once whenever its text changes; this one leaves the field to
// be painted with the rest of the window, so that a stroke, whose every
// cell changes the pointer field and the bit count, does not pay for up to
// three extra paints a cell. The budget field can show its text in the
// error colour.
class QuietStatusBar : public wxStatusBarGeneric
{
public:
    explicit QuietStatusBar(wxWindow* parent) : wxStatusBarGeneric(parent, wxID_ANY, 0) {}

    void SetBudgetOver(bool over)
    {
        if (over == m_budgetOver)
            return;
        m_budgetOver = over;
        DoUpdateStatusText(kBudgetField);
    }
    bool IsBudgetOver() const { return m_budgetOver; }

protected:
    void DoUpdateStatusText(int number) override
    {
        wxRect field;
        if (GetFieldRect(number, field))
            Refresh(true, &field);
    }

    void DrawFieldText(wxDC& dc, const wxRect& rect, int field, int textHeight) override
    {
        if (field != kBudgetField || !m_budgetOver) {
            wxStatusBarGeneric::DrawFieldText(dc, rect, field, textHeight);
            return;
        }
        const wxColour previous = dc.GetTextForeground();
        dc.SetTextForeground(kErrorTextColour);
        wxStatusBarGeneric::DrawFieldText(dc, rect, field, textHeight);
        dc.SetTextForeground(previous);
    }

private:
    // The error colour of the desktop's default theme (Adwaita's #cc0000).
    const wxColour kErrorTextColour{0xCC, 0x00, 0x00};
    bool m_budgetOver = false;
};

}  // namespace

wxStatusBar* NewBudgetStatusBar(wxWindow* parent)
{
    return new QuietStatusBar(parent);
}

void ShowBudgetOver(wxStatusBar* bar, bool over)
{
    static_cast<QuietStatusBar*>(bar)->SetBudgetOver(over);
}

bool IsBudgetShownOver(const wxStatusBar* bar)
{
    return static_cast<const QuietStatusBar*>(bar)->IsBudgetOver();
}
