#include "ui/file_offsets_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(FileOffsetsDialog, wxDialog)
    EVT_BUTTON(FileOffsetsDialog::ID_PRESET_ORIGINAL, FileOffsetsDialog::OnPresetOriginal)
    EVT_BUTTON(FileOffsetsDialog::ID_PRESET_EXPANDED, FileOffsetsDialog::OnPresetExpanded)
wxEND_EVENT_TABLE()

FileOffsetsDialog::FileOffsetsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      m_offsets()
{
    // Creation order is the keyboard order.
    m_okButton = new wxButton(this, wxID_OK, wxEmptyString);
    m_cancelButton = new wxButton(this, wxID_CANCEL, wxEmptyString);
    m_presetBox = new wxStaticBox(this, wxID_ANY, "Presets");
    m_originalButton = new wxButton(this, ID_PRESET_ORIGINAL, "Original");
    m_expandedButton = new wxButton(this, ID_PRESET_EXPANDED, "Expanded");
    m_levelStartLabel = new wxStaticText(this, wxID_ANY, "Level Start:");
    m_levelStartText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_levelStopLabel = new wxStaticText(this, wxID_ANY, "Level Stop:");
    m_levelStopText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_graphicsLabel = new wxStaticText(this, wxID_ANY, "Graphics:");
    m_graphicsText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_paletteLabel = new wxStaticText(this, wxID_ANY, "Palettes:");
    m_paletteText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);

    SetTitle("File Offsets");
    DoLayout();
}

FileOffsetsDialog::~FileOffsetsDialog() = default;

void FileOffsetsDialog::DoLayout()
{
    wxStaticBoxSizer* presetSizer = new wxStaticBoxSizer(m_presetBox, wxHORIZONTAL);
    presetSizer->Add(m_originalButton, 1, wxTOP | wxBOTTOM | wxLEFT, 3);
    presetSizer->Add(m_expandedButton, 1, wxALL, 3);

    wxFlexGridSizer* gridSizer = new wxFlexGridSizer(4, 2, 8, 8);
    const std::pair<wxStaticText*, wxTextCtrl*> rows[] = {
        {m_levelStartLabel, m_levelStartText},
        {m_levelStopLabel, m_levelStopText},
        {m_graphicsLabel, m_graphicsText},
        {m_paletteLabel, m_paletteText},
    };
    for (const auto& row : rows) {
        gridSizer->Add(row.first, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 0);
        gridSizer->Add(row.second, 0, wxEXPAND, 0);
    }

    wxBoxSizer* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    buttonSizer->Add(m_okButton, 1, wxEXPAND, 0);
    buttonSizer->Add(m_cancelButton, 1, wxEXPAND | wxLEFT, 8);

    wxBoxSizer* columnSizer = new wxBoxSizer(wxVERTICAL);
    columnSizer->Add(presetSizer, 0, wxEXPAND, 0);
    // wxSHAPED keeps the grid's proportions as the dialog widens.
    columnSizer->Add(gridSizer, 0, wxSHAPED | wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxTOP, 8);
    columnSizer->Add(buttonSizer, 0, wxEXPAND | wxTOP, 8);

    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(columnSizer, 1, wxEXPAND | wxALL, 8);

    SetSizer(topSizer, true);
    topSizer->Fit(this);
    Layout();
}

void FileOffsetsDialog::ShowOffsets()
{
    m_levelStartText->ChangeValue(FormatHexOffset(m_offsets.levelStart));
    m_levelStopText->ChangeValue(FormatHexOffset(m_offsets.levelStop));
    m_graphicsText->ChangeValue(FormatHexOffset(m_offsets.graphicsOffset));
    m_paletteText->ChangeValue(FormatHexOffset(m_offsets.paletteOffset));
}

int FileOffsetsDialog::ShowModal()
{
    ShowOffsets();
    // OK comes first in the keyboard order, so Enter accepts the offsets.
    m_okButton->SetFocus();
    const int result = wxDialog::ShowModal();
    if (result == wxID_OK) {
        // Hexadecimal as strtol reads it; the digits before any stray text
        // count, and values are limited to the signed 32-bit range. The text
        // goes over as UTF-8, which every character survives: a character
        // outside ASCII ends the digits like any other stray text, whatever
        // the locale (its own encoding could not hold it and gave nothing).
        const auto field = [](const wxTextCtrl* text) {
            return ParseHexOffset(std::string(text->GetValue().utf8_str()));
        };
        m_offsets = RomOffsets();
        m_offsets.levelStart = field(m_levelStartText);
        m_offsets.levelStop = field(m_levelStopText);
        m_offsets.graphicsOffset = field(m_graphicsText);
        m_offsets.paletteOffset = field(m_paletteText);
        CorrectLevelStop(m_offsets);
    }
    return result;
}

void FileOffsetsDialog::OnPresetOriginal(wxCommandEvent&)
{
    m_offsets = kOriginalOffsets;
    ShowOffsets();
}

void FileOffsetsDialog::OnPresetExpanded(wxCommandEvent&)
{
    m_offsets = kExpandedOffsets;
    ShowOffsets();
}
