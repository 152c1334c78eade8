#include "app/program_start.h"

#include <cerrno>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace {

// Why execvp would not start `program`, or 0: the toolkit forks first and
// reports a failed exec only as the child's exit status 255, after the
// start has returned, so the user is told at once from this check. A name
// without a slash is looked for in PATH, as execvp looks.
int ProgramError(const wxString& program)
{
    std::vector<wxString> candidates;
    if (program.Contains("/")) {
        candidates.push_back(program);
    } else {
        wxPathList folders;
        folders.AddEnvList("PATH");
        for (const wxString& folder : folders)
            candidates.push_back(wxFileName(folder, program).GetFullPath());
    }
    // As execvp: the first that can be run wins; one that exists but cannot
    // be run makes the answer "permission denied" rather than "not found".
    int error = ENOENT;
    for (const wxString& candidate : candidates) {
        if (!wxFileName::Exists(candidate))
            continue;
        if (!wxFileName::DirExists(candidate) && wxFileName::IsFileExecutable(candidate))
            return 0;
        error = EACCES;
    }
    return error;
}

}  // namespace

bool StartProgram(const std::vector<std::string>& argv, long& processId, int& error)
{
    if (argv.empty() || argv[0].empty()) {
        error = ENOENT;
        return false;
    }
    error = ProgramError(wxString::FromUTF8(argv[0].c_str()));
    if (error != 0)
        return false;

    std::vector<const char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);

    // The toolkit runs the program without a shell, the arguments as they
    // are, and collects it as soon as it ends (its SIGCHLD handler, run by
    // the event loop), so that no finished emulator lingers as a zombie.
    // The process object has no owner: it deletes itself at the end.
    wxProcess* const notice = new wxProcess;
    const wxLogNull quiet;  // a failed fork is told to the user by the caller
    const long pid = wxExecute(pointers.data(), wxEXEC_ASYNC, notice);
    if (pid <= 0) {
        delete notice;
        error = errno != 0 ? errno : EAGAIN;
        return false;
    }
    processId = pid;
    return true;
}
