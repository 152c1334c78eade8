#include "ui/shortcuts_dialog.h"

#include <algorithm>
#include <vector>

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "ui/action_table.h"

namespace {

constexpr int kListCount = 2;

// A list of the lines `first`..`last` (not included), with its columns as
// wide as their texts.
wxListCtrl* NewList(wxWindow* parent, const std::vector<ShortcutLine>& lines, size_t first,
                    size_t last)
{
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    list->AppendColumn(_("Key"));
    list->AppendColumn(_("Action"));
    long row = 0;
    for (size_t line = first; line < last; ++line) {
        list->InsertItem(row, lines[line].keys);
        list->SetItem(row, 1, lines[line].action);
        ++row;
    }
    list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    list->SetColumnWidth(1, wxLIST_AUTOSIZE);
    return list;
}

}  // namespace

ShortcutsDialog::ShortcutsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Keyboard Shortcuts"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const std::vector<ShortcutLine> lines = ShortcutLines();
    const size_t half = std::max<size_t>(1, (lines.size() + kListCount - 1) / kListCount);
    wxBoxSizer* listRow = new wxBoxSizer(wxHORIZONTAL);
    const wxRect screen = wxDisplay(parent != nullptr ? wxDisplay::GetFromWindow(parent) : 0)
                              .GetClientArea();
    const int margin = 2 * GetCharHeight();  // the header, borders, a scroll bar
    std::vector<wxSize> wholes;
    int wide = 0;
    for (size_t first = 0; first < lines.size(); first += half) {
        wxListCtrl* list = NewList(this, lines, first, std::min(lines.size(), first + half));
        // Large enough for every row whole, both columns and the header.
        wxRect top;
        const int rowHeight = list->GetItemCount() > 0 && list->GetItemRect(0, top)
            ? top.height
            : GetCharHeight() + 6;
        wholes.emplace_back(list->GetColumnWidth(0) + list->GetColumnWidth(1) + margin,
                            rowHeight * (list->GetItemCount() + 1) + margin);
        wide += wholes.back().x;
        m_lists.push_back(list);
    }
    // Within the screen's work area: the lists side by side narrowed in
    // proportion when too wide; the buttons' row and the title bar below.
    const int room = screen.width * 19 / 20 - 24 * static_cast<int>(m_lists.size());
    for (size_t index = 0; index < m_lists.size(); ++index) {
        wxSize whole = wholes[index];
        if (wide > room)
            whole.x = whole.x * room / wide;
        whole.y = std::min(whole.y, screen.height * 9 / 10 - 6 * GetCharHeight());
        m_lists[index]->SetInitialSize(whole);
        // Growing in proportion to its width: equal shares would make the
        // row as wide as twice the wider list.
        listRow->Add(m_lists[index], whole.x, wxEXPAND | wxLEFT, index == 0 ? 0 : FromDIP(12));
    }

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(listRow, 1, wxEXPAND | wxALL, FromDIP(12));
    column->Add(CreateSeparatedButtonSizer(wxCLOSE), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
                FromDIP(12));
    SetSizerAndFit(column);
    // Within the work area, whatever the scale: no taller than it, and
    // placed inside it (the system's default place may not be).
    if (GetSize().y > screen.height)
        SetSize(wxSize(GetSize().x, screen.height));
    Centre();
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);
}
