#ifndef PITMAZE_TOOL_TOOL_HELP_H
#define PITMAZE_TOOL_TOOL_HELP_H

#include <string>

#include "tool/tool_request.h"

// The text that --help prints, built from the command table
// (tool/command_table.h): for ToolCommand::None and Help the whole tool, for
// a command that command. Each ends with a line break.
std::string ToolHelpText(ToolCommand command);

// The hint printed after a usage error: the help of the command when one
// was recognised, else that of the tool.
std::string TryHelpText(ToolCommand command);

#endif
