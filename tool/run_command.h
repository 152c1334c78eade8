#ifndef PITMAZE_TOOL_RUN_COMMAND_H
#define PITMAZE_TOOL_RUN_COMMAND_H

#include <ostream>

#include "tool/tool_cli.h"
#include "tool/tool_log.h"

// Runs the command of a parsed command line: what it prints goes to `out`
// and `err`, what the toolkit logs is collected in `log`. The exit status.
int RunCommand(const ToolCommandLine& line, std::ostream& out, std::ostream& err, ToolLog& log);

#endif
