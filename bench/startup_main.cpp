// Start-up of the editor against a bare toolkit program, for
// scripts/startup.sh. Each run starts the toolkit, opens its window, lets
// the window paint, and closes it at the first idle time; the script times
// whole runs of the process.
//   pitmaze_startup editor         the editor as it starts: EditorApp and
//                                  its MainFrame with all the controls
//   pitmaze_startup bare W H       a wxApp with one empty wxFrame of W x H
//                                  pixels and the editor's title
//   pitmaze_startup size           prints the editor frame's size as W H

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "app/editor_app.h"
#include "ui/main_frame.h"

// The program gets this from wxIMPLEMENT_APP in its own main source, which
// this one does not link.
EditorApp& wxGetApp()
{
    return *static_cast<EditorApp*>(wxApp::GetInstance());
}

namespace {

bool g_printSize = false;

// At the first idle time: the window's pending paint is done, then it
// closes, which ends the event loop as closing the program's window does.
void CloseAtFirstIdle(wxIdleEvent& event)
{
    event.Skip();
    wxWindow* top = wxTheApp->GetTopWindow();
    if (top == nullptr || top->IsBeingDeleted())
        return;
    top->Update();
    if (g_printSize) {
        const wxSize size = top->GetSize();
        std::printf("%d %d\n", size.x, size.y);
    }
    top->Destroy();
}

class BareApp : public wxApp {
public:
    BareApp(int width, int height) : m_width(width), m_height(height) {}

    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition,
                                     wxSize(m_width, m_height));
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }

private:
    int m_width;
    int m_height;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "bare") == 0 && argc == 4) {
        wxApp::SetInstance(new BareApp(std::atoi(argv[2]), std::atoi(argv[3])));
    } else if (std::strcmp(mode, "editor") == 0 || std::strcmp(mode, "size") == 0) {
        g_printSize = std::strcmp(mode, "size") == 0;
        auto* const app = new EditorApp;
        app->SetWindowMaker(&MakeMainFrame);
        wxApp::SetInstance(app);
    } else {
        std::fprintf(stderr, "usage: %s editor | size | bare WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    // The toolkit sees only the program's name, as when the editor starts.
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (is there a display?)\n");
        return 1;
    }
    wxTheApp->Bind(wxEVT_IDLE, CloseAtFirstIdle);
    int status = 1;
    if (wxTheApp->CallOnInit()) {
        status = wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return status;
}
