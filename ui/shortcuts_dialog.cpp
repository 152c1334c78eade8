#include "ui/shortcuts_dialog.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "ui/action_table.h"

ShortcutsDialog::ShortcutsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Keyboard Shortcuts", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(520, 420),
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

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_list, 1, wxEXPAND | wxALL, 12);
    column->Add(CreateSeparatedButtonSizer(wxCLOSE), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);
}
