#include "app/editor_app.h"

#include <cstdio>

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>

#include "pitmaze_version.h"
#include "ui/main_frame.h"

EditorApp::EditorApp()
    : m_frame(nullptr),
      m_romLoaded(0),
      m_modified(0),
      m_levels(),
      m_levelByteCount(0),
      m_levelStart(0),
      m_streamBits(0),
      m_streamStats(),
      m_commandLineExit(-1),
      m_strokeLevel(-1),
      m_strokeBefore(),
      m_modifiedBeforeStroke(0)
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
    // The command line (see OnInitCmdLine): help, the version or a wrong
    // command line end the run without a window.
    if (!wxApp::OnInit())
        return true;

    m_frame = new MainFrame(nullptr, wxID_ANY, "Pitmaze", wxDefaultPosition, wxDefaultSize);
    m_frame->Show(true);
    SetTopWindow(m_frame);
    // Opened once the event loop runs, so that the window is up behind the
    // offsets dialog.
    if (!m_startupFile.empty())
        CallAfter([this] { LoadRomFile(m_startupFile); });
    return true;
}

int EditorApp::OnRun()
{
    if (m_commandLineExit >= 0)
        return m_commandLineExit;
    return wxApp::OnRun();
}

namespace {

// The program's own part of the command line, after the toolkit's.
void DescribeOwnOptions(wxCmdLineParser& parser)
{
    parser.SetLogo("Pitmaze, the level editor of a maze game's ROM image.");
    parser.AddSwitch(wxEmptyString, "version", "print the version and exit");
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

}  // namespace

void EditorApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    DescribeOwnOptions(parser);
}

int AnswerCommandLineWithoutWindow(int argc, char** argv)
{
    // The same options as the application object declares (the toolkit's
    // --help and --verbose, then the program's own), read before the
    // windowing system is started: help, the version and a wrong command
    // line need no display.
    wxCmdLineParser parser(argc, argv);
    parser.AddSwitch("h", "help", "show this help message", wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch(wxEmptyString, "verbose", "generate verbose log messages");
    DescribeOwnOptions(parser);
    // No application object exists yet, so the parser's complaints need a
    // place to go.
    wxMessageOutputStderr toStderr;
    wxMessageOutput* const previous = wxMessageOutput::Set(&toStderr);
    const int parsed = parser.Parse(false);
    int exitStatus = -1;
    if (parsed < 0) {
        std::fputs(parser.GetUsageString().utf8_str(), stdout);
        exitStatus = 0;
    } else if (parsed > 0) {
        std::fputs(parser.GetUsageString().utf8_str(), stderr);
        exitStatus = 2;
    } else if (parser.Found("version")) {
        std::printf("pitmaze %s\n", PITMAZE_VERSION);
        exitStatus = 0;
    }
    std::fflush(stdout);
    wxMessageOutput::Set(previous);
    return exitStatus;
}

bool EditorApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    if (parser.Found("version")) {
        std::printf("pitmaze %s\n", PITMAZE_VERSION);
        std::fflush(stdout);
        m_commandLineExit = 0;
        return false;
    }
    if (parser.GetParamCount() > 0) {
        // Absolute, so that the offsets remembered for it and the path shown
        // do not depend on the folder the program was started from.
        wxFileName file(parser.GetParam(0));
        (void)file.MakeAbsolute();  // on failure the path stays as given
        m_startupFile = file.GetFullPath();
    }
    return true;
}

bool EditorApp::OnCmdLineHelp(wxCmdLineParser& parser)
{
    std::fputs(parser.GetUsageString().utf8_str(), stdout);
    std::fflush(stdout);
    m_commandLineExit = 0;
    return false;
}

bool EditorApp::OnCmdLineError(wxCmdLineParser& parser)
{
    // The parser has already said what is wrong, on standard error.
    std::fputs(parser.GetUsageString().utf8_str(), stderr);
    m_commandLineExit = 2;
    return false;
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
