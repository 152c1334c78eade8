#include "app/program_start.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

bool StartProgram(const std::vector<std::string>& argv, long& processId, int& error)
{
    if (argv.empty() || argv[0].empty()) {
        error = ENOENT;
        return false;
    }
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    // posix_spawnp reports a program that cannot be run (the C library's
    // spawn waits for the exec), so the user learns why at once.
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
    if (result != 0) {
        error = result;
        return false;
    }
    processId = static_cast<long>(pid);
    return true;
}

void CollectEndedPrograms(std::vector<long>& processIds)
{
    const auto ended = [](long id) {
        int status = 0;
        const pid_t got = waitpid(static_cast<pid_t>(id), &status, WNOHANG);
        return got == static_cast<pid_t>(id) || (got < 0 && errno == ECHILD);
    };
    processIds.erase(std::remove_if(processIds.begin(), processIds.end(), ended),
                     processIds.end());
}
