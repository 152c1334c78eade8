#include "app/editor_app.h"

#include <wx/msgdlg.h>

#include "ui/main_frame.h"

EditorApp::EditorApp()
    : m_frame(nullptr),
      m_romLoaded(0),
      m_modified(0),
      m_levels(),
      m_levelByteCount(0),
      m_levelStart(0)
{
    // m_levels holds nothing meaningful before the first load; it starts
    // zeroed so that no field is ever indeterminate.
}

EditorApp::~EditorApp()
{
    m_tileGraphics.Free();
}

bool EditorApp::OnInit()
{
    // The toolkit's command-line handling (only its own help and verbose
    // switches); the window opens whatever it says.
    wxApp::OnInit();

    m_frame = new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
    m_frame->Show(true);
    SetTopWindow(m_frame);
    return true;
}

int EditorApp::ConfirmSaveChanges()
{
    if (m_romLoaded == 0 || m_modified == 0)
        return 0;

    const int answer = wxMessageBox("Save changes before proceeding?", "Save Changes?",
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, m_frame);
    if (answer == wxYES)
        return SaveRom();  // a failed save stops the pending operation too
    if (answer == wxNO)
        return 0;
    return 1;  // Cancel, Escape or the close box
}

void EditorApp::SelectKind(int kind)
{
    m_frame->SelectKind(kind);
}
