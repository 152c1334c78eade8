#ifndef PITMAZE_TOOL_PROGRAM_IO_H
#define PITMAZE_TOOL_PROGRAM_IO_H

// The tool's arguments and standard streams as the system hands them over:
// arguments as the bytes of the file layer (UTF-8 on Windows, taken from the
// system's UTF-16 command line), and standard input and output that pass
// bytes unchanged (Windows would otherwise turn "\n" into "\r\n").
// program_io_posix.cpp and program_io_windows.cpp.

#include <string>
#include <vector>

// The arguments after the program's name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Sets standard input and output to pass bytes as they are.
void UseBinaryStandardStreams();

#endif
