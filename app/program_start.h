#ifndef PITMAZE_APP_PROGRAM_START_H
#define PITMAZE_APP_PROGRAM_START_H

#include <string>
#include <vector>

// Starts another program (an emulator) beside the editor, without a shell:
// argv[0] is looked up in PATH when it holds no slash, and the arguments
// reach it exactly as given. The program runs on its own; the editor does
// not wait for it. False, with the system's error (errno), when it could
// not be started (not found, not executable). The system's calls are in
// program_start_posix.cpp and program_start_windows.cpp.
bool StartProgram(const std::vector<std::string>& argv, long& processId, int& error);

// Collects the programs among `processIds` that have ended, so that they
// do not linger as zombies; those are taken out of the list.
void CollectEndedPrograms(std::vector<long>& processIds);

#endif
