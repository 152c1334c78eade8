#include "ui/shortcuts_dialog.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "ui/action_table.h"

ShortcutsDialog::ShortcutsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Keyboard Shortcuts"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(520, 420)),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn("Key");
    m_list->AppendColumn("Action");
    long row = 0;
    for (const ShortcutLine& entry : ShortcutLines()) {
        m_list->InsertItem(row, entry.keys);
        m_list->SetItem(row, 1, entry.action);
        ++row;
    }
    m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_list->SetColumnWidth(1, wxLIST_AUTOSIZE);
    // Large enough for every row whole, both columns and the header, within
    // the screen's work area.
    wxRect first;
    const int rowHeight = m_list->GetItemCount() > 0 && m_list->GetItemRect(0, first)
        ? first.height
        : GetCharHeight() + 6;
    const int margin = 2 * GetCharHeight();  // the header, borders, a scroll bar
    wxSize whole(m_list->GetColumnWidth(0) + m_list->GetColumnWidth(1) + margin,
                 rowHeight * (m_list->GetItemCount() + 1) + margin);
    const wxRect screen = wxDisplay(parent != nullptr ? wxDisplay::GetFromWindow(parent) : 0)
                              .GetClientArea();
    whole.x = std::min(whole.x, screen.width * 9 / 10);
    // The buttons' row and the title bar below that.
    whole.y = std::min(whole.y, screen.height * 9 / 10 - 6 * GetCharHeight());
    m_list->SetInitialSize(whole);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_list, 1, wxEXPAND | wxALL, FromDIP(12));
    column->Add(CreateSeparatedButtonSizer(wxCLOSE), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
    SetSizerAndFit(column);
    // Within the work area, whatever the scale: no taller than it, and
    // placed inside it (the system's default place may not be).
    if (GetSize().y > screen.height)
        SetSize(wxSize(GetSize().x, screen.height));
    Centre();
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);
}
