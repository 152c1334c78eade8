#include "ui/file_offsets_dialog.h"

#include <cctype>
#include <string>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

bool IsHexDigit(char c)
{
    return HexDigitValue(c) >= 0;
}

// True when `text` is one whole hexadecimal number: digits, optionally
// after a sign and a "0x", with nothing but spaces around them. What such a
// text means is ParseHexOffset's business; this only refuses the rest
// (a typo, a stray character), which the conversion would otherwise read as
// the digits before it, or as 0.
bool IsWholeHexNumber(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (begin < end && (text[begin] == '+' || text[begin] == '-'))
        ++begin;
    if (end - begin > 2 && text[begin] == '0' && (text[begin + 1] == 'x' || text[begin + 1] == 'X'))
        begin += 2;
    if (begin == end)
        return false;
    for (size_t i = begin; i < end; ++i) {
        if (!IsHexDigit(text[i]))
            return false;
    }
    return true;
}

// The text of a field as UTF-8, which every character survives: one
// outside ASCII is then a stray byte like any other, whatever the locale.
std::string FieldText(const wxTextCtrl* field)
{
    return std::string(field->GetValue().utf8_str());
}

}  // namespace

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
    m_presetBox = new wxStaticBox(this, wxID_ANY, _("Presets"));
    m_originalButton = new wxButton(this, ID_PRESET_ORIGINAL, _("Original"));
    m_expandedButton = new wxButton(this, ID_PRESET_EXPANDED, _("Expanded"));
    m_levelStartLabel = new wxStaticText(this, wxID_ANY, _("Level Start:"));
    m_levelStartText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_levelStopLabel = new wxStaticText(this, wxID_ANY, _("Level Stop:"));
    m_levelStopText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_graphicsLabel = new wxStaticText(this, wxID_ANY, _("Graphics:"));
    m_graphicsText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_paletteLabel = new wxStaticText(this, wxID_ANY, _("Palettes:"));
    m_paletteText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);

    SetTitle(_("File Offsets"));
    DoLayout();
}

FileOffsetsDialog::~FileOffsetsDialog() = default;

void FileOffsetsDialog::DoLayout()
{
    wxStaticBoxSizer* presetSizer = new wxStaticBoxSizer(m_presetBox, wxHORIZONTAL);
    presetSizer->Add(m_originalButton, 1, wxTOP | wxBOTTOM | wxLEFT, FromDIP(3));
    presetSizer->Add(m_expandedButton, 1, wxALL, FromDIP(3));

    wxFlexGridSizer* gridSizer = new wxFlexGridSizer(4, 2, FromDIP(8), FromDIP(8));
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
    buttonSizer->Add(m_cancelButton, 1, wxEXPAND | wxLEFT, FromDIP(8));

    wxBoxSizer* columnSizer = new wxBoxSizer(wxVERTICAL);
    columnSizer->Add(presetSizer, 0, wxEXPAND, 0);
    // The dialog has a fixed size (no resize border): the grid keeps the
    // size the sizers computed for it.
    const int gridGap = FromDIP(8);
    wxSizerItem* shaped = columnSizer->Add(
        gridSizer, 0, wxSHAPED | wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxTOP, gridGap);
    // The toolkit shapes the item's size with its top border in it, and
    // then takes the border off: a ratio of the grid alone would leave it
    // the border's height short, cutting the last field (at every scale).
    // The ratio counts the border.
    const wxSize gridLeast = gridSizer->CalcMin();
    shaped->SetRatio(wxSize(gridLeast.x, gridLeast.y + gridGap));
    columnSizer->Add(buttonSizer, 0, wxEXPAND | wxTOP, FromDIP(8));

    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(columnSizer, 1, wxEXPAND | wxALL, FromDIP(8));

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
        // Each text is a whole number (TransferDataFromWindow refused
        // anything else); the values are limited to the signed 32-bit range.
        m_offsets = RomOffsets();
        m_offsets.levelStart = ParseHexOffset(FieldText(m_levelStartText));
        m_offsets.levelStop = ParseHexOffset(FieldText(m_levelStopText));
        m_offsets.graphicsOffset = ParseHexOffset(FieldText(m_graphicsText));
        m_offsets.paletteOffset = ParseHexOffset(FieldText(m_paletteText));
        CorrectLevelStop(m_offsets);
    }
    return result;
}

bool FileOffsetsDialog::TransferDataFromWindow()
{
    // Called by OK before the dialog ends: a field that is not a number
    // keeps the dialog open, with that field in focus, so that a typo never
    // becomes an offset.
    const std::pair<const wxStaticText*, wxTextCtrl*> fields[] = {
        {m_levelStartLabel, m_levelStartText},
        {m_levelStopLabel, m_levelStopText},
        {m_graphicsLabel, m_graphicsText},
        {m_paletteLabel, m_paletteText},
    };
    for (const auto& field : fields) {
        if (IsWholeHexNumber(FieldText(field.second)))
            continue;
        // The field's label without its colon (and the blank some
        // languages put before it).
        wxString name = field.first->GetLabel();
        name.EndsWith(":", &name);
        while (!name.empty() && (wxIsspace(name.Last()) || name.Last() == wxUniChar(0xA0)
                                 || name.Last() == wxUniChar(0x202F)))
            name.RemoveLast();
        // TRANSLATORS: %s is a field of the File Offsets dialog (Level Start, Graphics...).
        wxMessageBox(wxString::Format(_("%s is not a hexadecimal number."), name), _("Error"),
                     wxOK | wxICON_ERROR, this);
        field.second->SetFocus();
        field.second->SelectAll();
        return false;
    }
    return wxDialog::TransferDataFromWindow();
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
