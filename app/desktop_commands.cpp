// The commands that make the editor remember and reach out: recent files,
// the selectors' folders, the preferences and the test run in an emulator.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/command_words.h"
#include "app/editor_app.h"
#include "app/export_path.h"
#include "app/message_path.h"
#include "app/program_start.h"
#include "rom/messages.h"

void EditorApp::RememberRecentFile(const wxString& path)
{
    AppSettings().AddRecentFile(path);
    if (m_frame != nullptr)
        m_frame->ShowRecentFiles();
}

void EditorApp::RememberFolder(Settings::FolderKind kind, const wxString& path)
{
    AppSettings().SetLastFolder(kind, FolderOf(path));
}

wxString EditorApp::StartFolder(Settings::FolderKind kind) const
{
    // A folder that has gone since is no place to start: the selector then
    // starts where it would without one.
    const wxString folder = m_settings ? m_settings->LastFolder(kind) : wxString();
    return wxFileName::DirExists(folder) ? folder : wxString();
}

namespace {

// Why the recent file `path` is not opened, for the user, or empty when
// it is a regular file (or cannot be examined).
wxString NotARomFileText(const wxString& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(fs::u8path(PathBytes(path)), error).type();
    switch (type) {
    case fs::file_type::not_found:
        return _("The file no longer exists. It was removed from the recent files.");
    case fs::file_type::directory:
        return _("This is now a folder, not a ROM file. It was removed from the recent files.");
    case fs::file_type::fifo:
        return _("This is now a named pipe (FIFO), not a ROM file. It was removed from the "
                 "recent files.");
    case fs::file_type::block:
    case fs::file_type::character:
        return _("This is now a device, not a ROM file. It was removed from the recent files.");
    case fs::file_type::socket:
        return _("This is now a socket, not a ROM file. It was removed from the recent files.");
    default:
        return wxString();
    }
}

}  // namespace

void EditorApp::OpenRecentFile(size_t index)
{
    const std::vector<wxString> recent = AppSettings().RecentFiles();
    if (index >= recent.size())
        return;
    const wxString& path = recent[index];
    // Only a regular file is opened (a pipe would hold the editor until
    // something wrote into it); anything else is said for what it is and
    // leaves the list. A name that cannot be examined goes on to the load,
    // which says why it fails.
    const wxString what = NotARomFileText(path);
    if (what.empty()) {
        LoadRomFile(path);
        return;
    }
    AppSettings().RemoveRecentFile(path);
    if (m_frame != nullptr)
        m_frame->ShowRecentFiles();
    wxMessageBox(PathInMessage(path, Parent()) + "\n\n" + what, _("Open Recent"),
                 wxOK | wxICON_WARNING, Parent());
}

void EditorApp::ShowPreferences()
{
    if (m_frame == nullptr)
        return;
    Settings& settings = AppSettings();
    wxString command = settings.EmulatorCommand();
    bool backup = settings.BackupEnabled();
    wxString language = settings.Language();
    if (!m_frame->AskPreferences(command, backup, language))
        return;
    settings.SetEmulatorCommand(command);
    settings.SetBackupEnabled(backup);
    settings.SetLanguage(language);
}

void EditorApp::TestInEmulator(const LevelSet* levels)
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return;
    EndStroke();
    CollectEndedPrograms(m_emulators);

    const wxString command = AppSettings().EmulatorCommand();
    std::vector<std::string> words;
    if (command.Strip(wxString::both).empty()) {
        if (wxMessageBox(_("No emulator is set.\nSet the command that starts one in Preferences?"),
                         _("Test in Emulator"), wxYES_NO | wxICON_QUESTION, Parent())
            == wxYES)
            ShowPreferences();
        return;
    }
    if (!SplitCommandWords(std::string(command.utf8_str()), words) || words.empty()) {
        wxMessageBox(_("The emulator command has a quote that is not closed:") + "\n" + command,
                     _("Test in Emulator"), wxOK | wxICON_ERROR, Parent());
        return;
    }

    // The copy is planned as a save is (it is refused when the levels do
    // not fit); the ROM's changes on disk and a growing file do not matter
    // for a copy that goes away.
    const SavePlan plan = m_document.PlanSave(CountLevelBits(), SaveTarget::Copy, false, true);
    if (plan.result.status == SaveStatus::TooLarge) {
        wxMessageBox(SaveFailureText(plan.result), _("Test in Emulator"), wxOK | wxICON_ERROR, Parent());
        return;
    }
    if (plan.Refused()) {
        wxMessageBox(
            FailureText(wxString::Format(_("Unable to read the ROM %s."), PathInMessage(RomPath(), Parent())),
                        plan.result.error),
            _("Test in Emulator"), wxOK | wxICON_ERROR, Parent());
        return;
    }

    // One folder for the run's copies, removed when the program ends; the
    // copy keeps the ROM's name, which emulators show.
    int error = 0;
    if (!m_testFolder.Make(error)) {
        m_document.CancelSave();
        wxMessageBox(FailureText(_("Unable to make a folder for the copy."), error),
                     _("Test in Emulator"), wxOK | wxICON_ERROR, Parent());
        return;
    }
    const wxString copy = m_testFolder.Path() + "/" + wxFileName(RomPath()).GetFullName();
    const SaveResult result = m_document.SaveCopy(copy, levels);
    if (result.status != SaveStatus::Saved) {
        // Only the copy failed: the ROM was not written, and the changes
        // are still in the editor, to be saved as ever.
        wxMessageBox(
            FailureText(wxString::Format(_("Unable to write the copy for the emulator %s."),
                                         PathInMessage(copy, Parent())),
                        result.error)
                + "\n" + _("The ROM is unchanged; the changes are kept in the editor."),
            _("Test in Emulator"), wxOK | wxICON_ERROR, Parent());
        return;
    }

    const std::vector<std::string> argv = EmulatorArguments(words, PathBytes(copy));
    long processId = 0;
    if (!StartProgram(argv, processId, error)) {
        wxMessageBox(FailureText(wxString::Format(_("Unable to start the emulator \"%s\"."),
                                                  PathInMessage(wxString::FromUTF8(argv[0].c_str()),
                                                                Parent())),
                                 error),
                     _("Test in Emulator"), wxOK | wxICON_ERROR, Parent());
        return;
    }
    m_emulators.push_back(processId);
}
