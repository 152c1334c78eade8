/*
 * Turns a parsed command line into one call of a command function and passes its exit status on. A
 * session built from the request carries the request, the streams and the log to that function.
 * Paths and levels are picked by position, which relies on ParseCommandLine having checked the
 * arguments against the command table first.
 */
#include "tool/run_command.h"

#include "tool/pack_commands.h"
#include "tool/tool_commands.h"

int RunCommand(const ToolCommandLine& line, std::ostream& out, std::ostream& err, ToolLog& log)
{
    const ToolRequest& request = line.request;
    ToolSession session(request, out, err, log);
    switch (request.command) {
    case ToolCommand::Load:
        return RunLoad(session, line.paths[1]);
    case ToolCommand::ExportAll:
        return RunExportAll(session, line.paths[1]);
    case ToolCommand::ImportAll:
        return RunImportAll(session, line.paths[1]);
    case ToolCommand::Copy:
        // Levels are indexes by now: typing 3 and 7 passes 2 and 6.
        return RunCopy(session, line.levels[0], line.levels[1]);
    case ToolCommand::Swap:
        return RunSwap(session, line.levels[0], line.levels[1]);
    case ToolCommand::Move:
        return RunMove(session, line.levels[0], line.levels[1]);
    case ToolCommand::Check:
        return RunCheck(session);
    case ToolCommand::Plan:
        return RunPlan(session);
    // The second session repeats the request with only the ROM path replaced. The braces end the
    // scope of these locals, because the later case labels may not jump past their initialization.
    case ToolCommand::Diff: {
        ToolRequest second = request;
        second.romPath = line.paths[1];
        ToolSession other(second, out, err, log);
        return RunDiff(session, other);
    }
    case ToolCommand::MakePatch:
        return RunMakePatch(session, line.paths[0], line.paths[1], line.paths[2]);
    case ToolCommand::ApplyPatch:
        return RunApplyPatch(session, line.paths[0], line.paths[1], line.paths[2]);
    case ToolCommand::Info:
        return RunInfo(session);
    case ToolCommand::Export:
        return RunExport(session);
    case ToolCommand::Import:
        return RunImport(session);
    case ToolCommand::Resave:
        return RunResave(session);
    case ToolCommand::Render:
        return RunRender(session);
    case ToolCommand::Dump:
        return RunDump(session);
    case ToolCommand::MakeDemo:
        return RunMakeDemo(session);
    case ToolCommand::Help:  // answered before any command runs
    case ToolCommand::None:
        break;
    }
    return 1;
}
