#include "app/program_start.h"

#include <algorithm>

#include <wx/process.h>

// What both systems share: the toolkit has collected the programs that
// ended (on POSIX systems from its SIGCHLD handler; Windows keeps nothing of
// an ended program), so they are only forgotten here.
void CollectEndedPrograms(std::vector<long>& processIds)
{
    processIds.erase(
        std::remove_if(processIds.begin(), processIds.end(),
                       [](long id) { return !wxProcess::Exists(static_cast<int>(id)); }),
        processIds.end());
}
