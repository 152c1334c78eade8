#ifndef PITMAZE_UI_PREFERENCES_DIALOG_H
#define PITMAZE_UI_PREFERENCES_DIALOG_H

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// The Preferences dialog: the command that starts an emulator for Test in
// Emulator, whether the first save after a load keeps a backup, and the
// language of the texts (applied at the next start). The caller fills the
// three values, calls ShowModal and, after wxID_OK, reads them back.
class PreferencesDialog : public wxDialog
{
public:
    explicit PreferencesDialog(wxWindow* parent);

    int ShowModal() override;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString m_emulatorCommand;
    bool m_backup = true;
    wxString m_language;  // as Settings::Language

    wxTextCtrl* m_commandText;
    wxCheckBox* m_backupCheck;
    wxChoice* m_languageChoice;
};

#endif
