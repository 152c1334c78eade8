// The commands that make the editor remember and reach out: recent files,
// the selectors' folders, the preferences and the test run in an emulator.

#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/command_words.h"
#include "app/editor_app.h"
#include "app/export_path.h"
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

void EditorApp::OpenRecentFile(size_t index)
{
    const std::vector<wxString> recent = AppSettings().RecentFiles();
    if (index >= recent.size())
        return;
    const wxString& path = recent[index];
    if (!wxFileExists(path)) {
        AppSettings().RemoveRecentFile(path);
        if (m_frame != nullptr)
            m_frame->ShowRecentFiles();
        wxMessageBox(path + "\n\nThe file no longer exists. It was removed from the recent files.",
                     "Open Recent", wxOK | wxICON_WARNING, Parent());
        return;
    }
    LoadRomFile(path);
}

void EditorApp::ShowPreferences()
{
    if (m_frame == nullptr)
        return;
    Settings& settings = AppSettings();
    wxString command = settings.EmulatorCommand();
    bool backup = settings.BackupEnabled();
    if (!m_frame->AskPreferences(command, backup))
        return;
    settings.SetEmulatorCommand(command);
    settings.SetBackupEnabled(backup);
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
        if (wxMessageBox("No emulator is set.\nSet the command that starts one in Preferences?",
                         "Test in Emulator", wxYES_NO | wxICON_QUESTION, Parent())
            == wxYES)
            ShowPreferences();
        return;
    }
    if (!SplitCommandWords(std::string(command.utf8_str()), words) || words.empty()) {
        wxMessageBox("The emulator command has a quote that is not closed:\n" + command,
                     "Test in Emulator", wxOK | wxICON_ERROR, Parent());
        return;
    }

    // The copy is planned as a save is (it is refused when the levels do
    // not fit); the ROM's changes on disk and a growing file do not matter
    // for a copy that goes away.
    const SavePlan plan = m_document.PlanSave(CountLevelBits(), SaveTarget::Copy, false, true);
    if (plan.result.status == SaveStatus::TooLarge) {
        wxMessageBox(SaveFailureText(plan.result), "Test in Emulator", wxOK | wxICON_ERROR, Parent());
        return;
    }
    if (plan.Refused()) {
        wxMessageBox(FailureText("Unable to read the ROM " + RomPath() + ".", plan.result.error),
                     "Test in Emulator", wxOK | wxICON_ERROR, Parent());
        return;
    }

    // One folder for the run's copies, removed when the program ends; the
    // copy keeps the ROM's name, which emulators show.
    int error = 0;
    if (!m_testFolder.Make(error)) {
        m_document.CancelSave();
        wxMessageBox(FailureText("Unable to make a folder for the copy.", error),
                     "Test in Emulator", wxOK | wxICON_ERROR, Parent());
        return;
    }
    const wxString copy = m_testFolder.Path() + "/" + wxFileName(RomPath()).GetFullName();
    const SaveResult result = m_document.SaveCopy(copy, levels);
    if (result.status != SaveStatus::Saved) {
        wxMessageBox(copy + "\n\n" + SaveFailureText(result), "Test in Emulator",
                     wxOK | wxICON_ERROR, Parent());
        return;
    }

    const std::vector<std::string> argv = EmulatorArguments(words, PathBytes(copy));
    long processId = 0;
    if (!StartProgram(argv, processId, error)) {
        wxMessageBox(FailureText("Unable to start the emulator \""
                                     + wxString::FromUTF8(argv[0].c_str()) + "\".",
                                 error),
                     "Test in Emulator", wxOK | wxICON_ERROR, Parent());
        return;
    }
    m_emulators.push_back(processId);
}
