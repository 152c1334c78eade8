// The main window's side of what the application object asks of it: the
// dialogs of its commands, and the window itself.

#include <wx/app.h>
#include <wx/intl.h>

#include "app/editor_app.h"
#include "ui/dialog_front.h"
#include "ui/file_offsets_dialog.h"
#include "ui/main_frame.h"
#include "ui/preferences_dialog.h"

EditorWindow* MakeMainFrame()
{
    return new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
}

MainFrame* TheMainFrame()
{
    // The cast is unchecked, so it holds only while the application's frame is the MainFrame that
    // MakeMainFrame built.
    return static_cast<MainFrame*>(wxGetApp().Frame());
}

bool MainFrame::AskFileOffsets(RomOffsets& offsets)
{
    FileOffsetsDialog dialog(this, wxID_ANY, _("File Offsets"));
    BringForwardWhenShown(dialog);
    dialog.m_offsets = offsets;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after wxID_OK, so a cancelled dialog leaves the caller's offsets as they were.
    offsets = dialog.m_offsets;
    return true;
}

bool MainFrame::AskPreferences(wxString& emulatorCommand, bool& backup, wxString& language)
{
    PreferencesDialog dialog(this);
    BringForwardWhenShown(dialog);
    // The fields are set before ShowModal, which loads them into the controls and reads the
    // controls back on wxID_OK; set any later, they would not be displayed.
    dialog.m_emulatorCommand = emulatorCommand;
    dialog.m_backup = backup;
    dialog.m_language = language;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    emulatorCommand = dialog.m_emulatorCommand;
    backup = dialog.m_backup;
    language = dialog.m_language;
    return true;
}
