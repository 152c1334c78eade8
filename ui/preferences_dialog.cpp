#include "ui/preferences_dialog.h"

#include <iterator>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "rom/translated_text.h"

namespace {

// The languages offered: the system's (empty code), English, and those
// with a catalog.
struct LanguageEntry {
    const char* code;
    const char* name;  // UTF-8
};
constexpr LanguageEntry kLanguages[] = {
    {"", ""},
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Fran\xC3\xA7" "ais"},
    {"es", "Espa\xC3\xB1ol"},
    {"pt_BR", "Portugu\xC3\xAAs (Brasil)"},
};

}  // namespace

PreferencesDialog::PreferencesDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Preferences"))
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, _("&Emulator command:")), 0, wxLEFT | wxRIGHT | wxTOP,
                FromDIP(12));
    m_commandText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   FromDIP(wxSize(420, -1)));
    // Browse… puts a program chosen on the disk in place of the command,
    // quoted when its path has a space.
    auto* browse = new wxButton(
        this, wxID_ANY, TranslatedUtf8("&Browse\xE2\x80\xA6"));
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxFileDialog chooser(this, _("Choose the emulator"), wxEmptyString, wxEmptyString,
                             wxFileSelectorDefaultWildcardStr, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (chooser.ShowModal() != wxID_OK)
            return;
        wxString program = chooser.GetPath();
        if (program.find_first_of(" \t\"'\\$`") != wxString::npos) {
            for (const char* special : {"\\", "\"", "$", "`"})
                program.Replace(special, wxString("\\") + special);
            program = "\"" + program + "\"";
        }
        m_commandText->SetValue(program);
    });
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    commandRow->Add(m_commandText, 1, wxALIGN_CENTER_VERTICAL);
    commandRow->Add(browse, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
    column->Add(commandRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
    column->Add(new wxStaticText(this, wxID_ANY,
                                 // TRANSLATORS: %f is typed by the user as is; keep it.
                                 _("A program and its arguments, quoted as in a shell but run "
                                   "without one.\n%f stands for the ROM to run; without it the "
                                   "ROM is added at the end.")),
                0, wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
    m_backupCheck = new wxCheckBox(this, wxID_ANY,
                                   _("&Keep a backup (NAME.bak) before the first save of a ROM"));
    column->Add(m_backupCheck, 0, wxALL, FromDIP(12));

    auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
    languageRow->Add(new wxStaticText(this, wxID_ANY, _("&Language:")), 0,
                     wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
    m_languageChoice = new wxChoice(this, wxID_ANY);
    for (const LanguageEntry& entry : kLanguages)
        // The languages by their own names; only the first is translated.
        m_languageChoice->Append(entry.code[0] == '\0' ? _("The system's language")
                                                        : wxString::FromUTF8(entry.name));
    languageRow->Add(m_languageChoice, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(languageRow, 0, wxLEFT | wxRIGHT, FromDIP(12));
    column->Add(new wxStaticText(this, wxID_ANY, _("The language changes at the next start.")), 0,
                wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
    column->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(12));
    SetSizerAndFit(column);
}

int PreferencesDialog::ShowModal()
{
    // Filled and read here as well, so that the values are right however
    // the modal loop ends (the toolkit's test hooks skip the buttons).
    TransferDataToWindow();
    const int answer = wxDialog::ShowModal();
    if (answer == wxID_OK)
        TransferDataFromWindow();
    return answer;
}

bool PreferencesDialog::TransferDataToWindow()
{
    m_commandText->ChangeValue(m_emulatorCommand);
    m_backupCheck->SetValue(m_backup);
    // A language not offered (written into the file by hand) shows as the
    // system's.
    int shown = 0;
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        if (m_language == kLanguages[i].code)
            shown = static_cast<int>(i);
    }
    m_languageChoice->SetSelection(shown);
    return true;
}

bool PreferencesDialog::TransferDataFromWindow()
{
    m_emulatorCommand = m_commandText->GetValue();
    m_backup = m_backupCheck->GetValue();
    const int chosen = m_languageChoice->GetSelection();
    m_language = chosen > 0 ? kLanguages[chosen].code : "";
    return true;
}
