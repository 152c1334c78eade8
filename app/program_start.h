#ifndef PITMAZE_APP_PROGRAM_START_H
#define PITMAZE_APP_PROGRAM_START_H

#include <string>
#include <vector>

// Starts another program (an emulator) beside the editor through the
// toolkit (wxExecute, asynchronous), without a shell: argv[0] is looked up
// in PATH when it holds no slash, and the arguments reach it exactly as
// given. The program runs on its own; the editor does not wait for it, and
// the toolkit collects it as soon as it ends (no zombie is left until the
// next start). False, with the system's error (errno), when it could not
// be started (not found, not executable). program_start_posix.cpp and
// program_start_windows.cpp hand the arguments over as each system needs.
bool StartProgram(const std::vector<std::string>& argv, long& processId, int& error);

// Takes the programs among `processIds` that have ended out of the list.
void CollectEndedPrograms(std::vector<long>& processIds);

#endif
