#include "app/editor_app.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

#include "app/argument_texts.h"
#include "pitmaze_version.h"
#include "rom/user_language.h"

EditorApp::EditorApp()
    : m_frame(nullptr),
      m_document(),
      m_session(m_document),
      m_commandLineExit(-1)
{
}

EditorApp::~EditorApp()
{
    m_tileGraphics.Free();
}

Settings& EditorApp::AppSettings()
{
    if (!m_settings)
        m_settings = std::make_unique<Settings>(Settings::DefaultPath());
    return *m_settings;
}

void EditorApp::OpenSettings(const wxString& path)
{
    m_settings = std::make_unique<Settings>(path);
    if (m_frame != nullptr)
        m_frame->ShowRecentFiles();
    TellIfSettingsNotKept();
}

void EditorApp::TellIfSettingsNotKept()
{
    if (m_frame != nullptr && m_settings && m_settings->FileTooLarge())
        m_frame->ShowStatusNote(_("Settings will not be kept: the settings file is too large"));
}

bool EditorApp::OnInit()
{
    // The command line (see OnInitCmdLine), once the toolkit has taken its
    // own options out: help, the version or a wrong command line end the
    // run without a window. The texts, the help's too, are in the language
    // of the settings or of the system from here on.
    UseLanguage(AppSettings().Language());
    if (!wxApp::OnInit())
        return true;

    // The emulator's copies that an editor killed before its end left.
    TemporaryFolder::RemoveLeftovers();
    if (!m_makeWindow)
        return false;
    m_frame = m_makeWindow();
    wxWindow* const window = m_frame->Window();
    window->Show(true);
    SetTopWindow(window);
    TellIfSettingsNotKept();
    // Opened once the event loop runs, so that the window is up behind the
    // offsets dialog. The name's bytes become text as the file selector's
    // names do, and go back to the same bytes when the file is opened.
    if (!m_startupFile.empty()) {
        const wxString path = PathText(m_startupFile);
        CallAfter([this, path] { LoadRomFile(path); });
    }
    return true;
}

void EditorApp::UseLanguage(const wxString& language)
{
    // The C library's locale as the system's (the toolkit's own dialogs
    // take their texts through it); a language chosen in Preferences
    // overrides the environment's for those texts too.
    (void)wxUILocale::UseDefault();
    if (!language.empty())
        (void)wxSetEnv("LANGUAGE", language);
    UseTranslations(language, wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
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
    parser.SetLogo(_("Pitmaze, the level editor of a maze game's ROM image."));
    parser.AddSwitch(wxEmptyString, "version", _("print the version and exit"));
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

}  // namespace

int EditorApp::ReadCommandLine(int argc, wxChar** argv)
{
    // What wxApp::OnInit does with the command line, for a run in which
    // the toolkit could not start. The parser's complaints go to standard
    // error, as there is no window to show them.
    UseLanguage(AppSettings().Language());
    wxCmdLineParser parser(argc, argv);
    OnInitCmdLine(parser);
    wxMessageOutputStderr toStderr;
    wxMessageOutput* const previous = wxMessageOutput::Set(&toStderr);
    bool goOn = false;
    switch (parser.Parse(false)) {
    case -1:
        goOn = OnCmdLineHelp(parser);
        break;
    case 0:
        goOn = OnCmdLineParsed(parser);
        break;
    default:
        goOn = OnCmdLineError(parser);
        break;
    }
    wxMessageOutput::Set(previous);
    return goOn ? -1 : m_commandLineExit;
}

void EditorApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);  // --help and --verbose
    DescribeOwnOptions(parser);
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
        // The name's own bytes (main converted the arguments so that they
        // survive), made absolute so that the offsets remembered for it and
        // the path shown do not depend on the folder the program was started
        // from. Only the folder is put in front: the name stays as the
        // kernel reads it.
        const std::string name = ArgumentBytes(parser.GetParam(0));
        std::error_code error;
        const std::filesystem::path absolute
            = std::filesystem::absolute(std::filesystem::u8path(name), error);
        m_startupFile = error ? name : absolute.u8string();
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
    if (!IsRomLoaded() || !IsModified())
        return 0;

    const int answer = wxMessageBox(_("Save changes before proceeding?"), _("Save Changes?"),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, Parent());
    if (answer == wxYES)
        return SaveRom();  // a failed save stops the pending operation too
    if (answer == wxNO)
        return 0;
    return 1;  // Cancel, Escape or the close box
}

void EditorApp::SelectKind(int kind)
{
    if (m_frame != nullptr)
        m_frame->SelectKind(kind);
    AppSettings().SetLastKind(kind);
}

void EditorApp::InstallDocument(const wxString& path, const FileIdentity& identity,
                                const LevelSet& levels, int32_t levelStart,
                                int32_t levelByteCount, const uint8_t* pattern,
                                const uint8_t* palette)
{
    m_document.Install(path, identity, levels, levelStart, levelByteCount, pattern, palette);
    DocumentInstalled();
}

void EditorApp::DocumentInstalled()
{
    const RomGraphics& graphics = m_document.Graphics();
    m_tileGraphics.Build(graphics.pattern, graphics.palette);
    StartHistory();
    if (m_frame != nullptr)
        m_frame->OnRomLoaded(m_document.Path());
}

void EditorApp::UnloadRom()
{
    m_document.Unload();
    m_tileGraphics.Free();
    AppSettings().SetLastFolder(Settings::FolderKind::Export, wxString());
    StartHistory();
    if (m_frame != nullptr)
        m_frame->ShowDocumentState();
}

void EditorApp::ShowPointerCell(int x, int y)
{
    if (m_frame != nullptr)
        m_frame->ShowPointerCell(x, y);
}

void EditorApp::FrameDestroyed(const EditorWindow* frame)
{
    if (m_frame == frame)
        m_frame = nullptr;
}
