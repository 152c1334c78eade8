#ifndef PITMAZE_UI_FILE_OFFSETS_DIALOG_H
#define PITMAZE_UI_FILE_OFFSETS_DIALOG_H

#include <wx/dialog.h>

#include "rom/rom_offsets.h"

class wxButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// Modal dialog that confirms the four byte offsets of a ROM before it is
// read. The caller fills m_offsets, calls ShowModal and, after wxID_OK,
// reads the accepted values back from m_offsets.
class FileOffsetsDialog : public wxDialog
{
public:
    enum {
        ID_PRESET_ORIGINAL = 6999,
        ID_PRESET_EXPANDED = 7000
    };

    FileOffsetsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~FileOffsetsDialog() override;

    // Shows the offsets, runs the modal loop and, on OK, converts the four
    // texts back into m_offsets with the level range at least one byte long.
    int ShowModal() override;

    // OK's check before the dialog ends: each field must hold one whole
    // hexadecimal number (spaces around it, a sign and "0x" allowed). The
    // first that does not is named in an error box and takes the focus,
    // and the dialog stays open.
    bool TransferDataFromWindow() override;

    // Writes the four values of m_offsets into the text fields in hexadecimal.
    void ShowOffsets();

    RomOffsets m_offsets;

    wxStaticBox* m_presetBox;
    wxButton* m_originalButton;
    wxButton* m_expandedButton;
    wxStaticText* m_levelStartLabel;
    wxTextCtrl* m_levelStartText;
    wxStaticText* m_levelStopLabel;
    wxTextCtrl* m_levelStopText;
    wxStaticText* m_graphicsLabel;
    wxTextCtrl* m_graphicsText;
    wxStaticText* m_paletteLabel;
    wxTextCtrl* m_paletteText;
    wxButton* m_okButton;
    wxButton* m_cancelButton;

private:
    void DoLayout();
    void OnPresetOriginal(wxCommandEvent& event);
    void OnPresetExpanded(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

#endif
