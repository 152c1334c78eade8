#ifndef PITMAZE_TOOL_TOOL_COMMANDS_H
#define PITMAZE_TOOL_TOOL_COMMANDS_H

#include "tool/tool_session.h"

// The commands of pitmaze-tool. Each returns the exit status: 0 done, 1
// failed (the reason already printed on the error stream).
int RunInfo(ToolSession& session);
int RunExport(ToolSession& session);
int RunImport(ToolSession& session);
int RunResave(ToolSession& session);
int RunRender(ToolSession& session);
int RunDump(ToolSession& session);
int RunMakeDemo(ToolSession& session);

// The output file name that means standard output (dump, render, export).
constexpr char kStandardOutput[] = "-";

// Runs the request's command.
int RunToolCommand(ToolSession& session);

#endif
