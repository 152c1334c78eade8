#include "app/program_start.h"

#include <cerrno>
#include <string>

#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "rom/file_system_windows.h"

namespace {

// One argument as the C library of the started program splits its command
// line again (CommandLineToArgvW's rules): quoted when it holds a blank or
// a quote, backslashes doubled where they come before a quote.
std::wstring QuotedArgument(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    for (auto it = argument.begin();; ++it) {
        size_t backslashes = 0;
        while (it != argument.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        quoted.push_back(*it);
    }
    quoted.push_back(L'"');
    return quoted;
}

}  // namespace

bool StartProgram(const std::vector<std::string>& argv, long& processId, int& error)
{
    if (argv.empty() || argv[0].empty()) {
        error = ENOENT;
        return false;
    }
    // The toolkit's start from an argument array quotes each argument but
    // does not double the backslashes before a quote ("C:\My Games\"
    // would reach the program as C:\My Games"), so the line is made here
    // and handed to the toolkit whole. No shell: the system starts the
    // program named first (looked up in PATH) with this line, which splits
    // back into the arguments.
    std::wstring line;
    for (const std::string& argument : argv) {
        if (!line.empty())
            line.push_back(L' ');
        line += QuotedArgument(WidePath(argument));
    }
    // The process object has no owner: it deletes itself when the program
    // ends. Windows keeps nothing of an ended program to collect.
    wxProcess* const notice = new wxProcess;
    SetLastError(0);
    long pid = 0;
    {
        const wxLogNull quiet;  // the caller tells the user, with the reason
        pid = wxExecute(wxString(line), wxEXEC_ASYNC, notice);
    }
    if (pid <= 0) {
        error = LastErrno();
        delete notice;
        if (error == 0)
            error = ENOENT;
        return false;
    }
    processId = pid;
    return true;
}
