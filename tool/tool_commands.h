#ifndef PITMAZE_TOOL_TOOL_COMMANDS_H
#define PITMAZE_TOOL_TOOL_COMMANDS_H

#include "tool/tool_session.h"

// The commands of pitmaze-tool that take their values from the session's
// request, each in a file of its own (info_command.cpp, ...); the
// level-pack commands are in pack_commands.h. Each returns the exit status:
// 0 done, 1 failed (the reason already printed on the error stream), 2 for
// a write without known offsets.
int RunInfo(ToolSession& session);
int RunExport(ToolSession& session);
int RunImport(ToolSession& session);
int RunResave(ToolSession& session);
int RunRender(ToolSession& session);
int RunDump(ToolSession& session);
int RunMakeDemo(ToolSession& session);
int RunPlan(ToolSession& session);

// The output file name that means standard output (dump, render, export).
constexpr char kStandardOutput[] = "-";

#endif
