#include <cstdio>
#include <memory>

#include <wx/init.h>
#include <wx/log.h>

#include "app/argument_texts.h"
#include "app/editor_app.h"
#include "ui/main_frame.h"

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

namespace {

// Keeps what the toolkit says while it starts, for standard error: at its
// end, unless discarded. A message box could not show it without a
// display, and --help then has nothing to report but the help.
class StartupLog : public wxLog
{
public:
    ~StartupLog() override
    {
        if (!m_text.empty())
            std::fputs(m_text.utf8_str(), stderr);
    }
    void Discard() { m_text.clear(); }

protected:
    void DoLogText(const wxString& line) override { m_text += line + "\n"; }

private:
    wxString m_text;
};

// What wxEntry does once the toolkit has started: OnInit (which reads the
// program's part of the command line), the event loop, OnExit.
int RunStartedApp()
{
    wxGetApp().SetWindowMaker(&MakeMainFrame);
    int status = -1;
    if (wxTheApp->CallOnInit()) {
        status = wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    ArgumentTexts arguments(argc, argv);
    // The toolkit starts first and takes its own options (on GTK --display,
    // --name, --class and the like) out of the arguments; EditorApp::OnInit
    // reads the rest. What the toolkit says while starting is kept back: if
    // it cannot start, the command line may still be one that needs no
    // display.
    auto* const startupLog = new StartupLog;
    wxLog::SetActiveTarget(startupLog);
    if (wxEntryStart(arguments.Count(), arguments.Argv()))
        return RunStartedApp();  // the toolkit has deleted startupLog

    // No display (or none that the toolkit could open): --help, --version
    // and a wrong command line are answered by the same handlers all the
    // same. Anything else ends with what the toolkit said.
    const std::unique_ptr<wxLog> owned(wxLog::SetActiveTarget(nullptr));
    EditorApp reader;
    const int answered = reader.ReadCommandLine(arguments.Count(), arguments.Argv());
    if (answered >= 0) {
        startupLog->Discard();
        return answered;
    }
    return -1;  // what the toolkit said goes out with startupLog
}
