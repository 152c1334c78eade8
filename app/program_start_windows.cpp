#include "app/program_start.h"

#include <algorithm>
#include <cerrno>
#include <string>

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
    // No shell: the system starts the program named first (looked up in
    // PATH) and hands it this line, which splits back into the arguments.
    std::wstring line;
    for (const std::string& argument : argv) {
        if (!line.empty())
            line.push_back(L' ');
        line += QuotedArgument(WidePath(argument));
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        error = LastErrno();
        return false;
    }
    processId = static_cast<long>(process.dwProcessId);
    // Windows keeps nothing of an ended program that the editor must
    // collect; the handles are not needed.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void CollectEndedPrograms(std::vector<long>& processIds)
{
    const auto ended = [](long id) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
        if (process == nullptr)
            return true;
        const bool done = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        CloseHandle(process);
        return done;
    };
    processIds.erase(std::remove_if(processIds.begin(), processIds.end(), ended),
                     processIds.end());
}
