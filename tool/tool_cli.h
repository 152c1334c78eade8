#ifndef PITMAZE_TOOL_TOOL_CLI_H
#define PITMAZE_TOOL_TOOL_CLI_H

#include <string>
#include <vector>

#include "tool/tool_request.h"

// The command line of pitmaze-tool: the commands of tool/command_table.h,
// declared to CLI11.
//
// Options may stand before, between or after the arguments, as
// "--name value" or "--name=value", and "--" ends them. "--help" (or "-h")
// anywhere shows the help of the tool or of the command given with it, and
// "--version" the version; both win over missing arguments. "help COMMAND"
// shows a command's help too.

// What the command line asks for, checked and converted.
struct ToolCommandLine {
    enum class Action { Run, Help, Version } action = Action::Run;
    ToolRequest request;  // the command, its ROM, offsets and options
    // The command's other arguments as typed: paths, folders, and level
    // numbers already turned into indexes 0..49.
    std::vector<std::string> paths;
    std::vector<int> levels;
};

// Reads the arguments that follow the program name. On a usage error the
// result is false, `error` says what is wrong and `line.request.command`
// names the command when it is known (for the hint).
bool ParseCommandLine(const std::vector<std::string>& arguments, ToolCommandLine& line,
                      std::string& error);

#endif
