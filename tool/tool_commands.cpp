#include "tool/tool_commands.h"

#include <wx/string.h>

#include "level/level_codec.h"
#include "demogen/demo_rom.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "pack/level_text.h"

namespace {

const char* const kRowFormNames[kRowEncodingCount] = {"Runs", "TwoTile", "Sparse", "FourTile",
                                                      "Raw"};

}  // namespace

int RunInfo(ToolSession& session)
{
    if (!session.LoadRom())
        return 1;
    LevelStreamStats stats;
    const int32_t bits = EncodeLevels(session.Levels(), nullptr, 0, &stats);
    const int64_t maximum = LevelCapacityBits(session.Loaded().levelByteCount);
    std::ostream& out = session.Out();
    out << BitCountText(bits, maximum).utf8_str() << "\n";
    for (int index = 0; index < kLevelCount; ++index) {
        out << wxString::Format("Level %2d: bits %d, guards %d, rows:", index + 1,
                                static_cast<int>(stats.levelBits[index]),
                                static_cast<int>(session.Levels().levels[index].guardCount))
                   .utf8_str();
        for (int form = 0; form < kRowEncodingCount; ++form)
            out << (form == 0 ? " " : ", ") << kRowFormNames[form] << " "
                << stats.rowForms[index][form];
        out << "\n";
    }
    return 0;
}

int RunExport(ToolSession& session)
{
    if (!session.LoadRom())
        return 1;
    const ToolRequest& request = session.Request();
    if (!WriteLevelFile(ToolSession::ToolkitPath(request.filePath),
                        session.Levels().levels[request.level]))
        return session.Fail(request.filePath, kExportLevelFailedText);
    return 0;
}

int RunImport(ToolSession& session)
{
    if (!session.LoadRom())
        return 1;
    const ToolRequest& request = session.Request();
    LevelRecord level;
    if (!ReadLevelFile(ToolSession::ToolkitPath(request.filePath), level))
        return session.Fail(request.filePath, kImportLevelFailedText);
    session.Levels().levels[request.level] = level;
    return session.SaveRom() ? 0 : 1;
}

int RunResave(ToolSession& session)
{
    if (!session.LoadRom())
        return 1;
    return session.SaveRom() ? 0 : 1;
}

int RunDump(ToolSession& session)
{
    if (!session.LoadRom())
        return 1;
    const int level = session.Request().level;
    const int first = level >= 0 ? level : 0;
    const int last = level >= 0 ? level : kLevelCount - 1;
    for (int index = first; index <= last; ++index) {
        if (index > first)
            session.Out() << "\n";
        session.Out() << FormatLevelText(session.Levels(), index);
    }
    return 0;
}

int RunMakeDemo(ToolSession& session)
{
    const std::string& path = session.Request().romPath;
    const SaveResult result = WriteDemoRom(ToolSession::ToolkitPath(path));
    if (result.status != SaveStatus::Saved)
        return session.Fail(path, SaveFailureText(result));
    return 0;
}

int RunToolCommand(ToolSession& session)
{
    switch (session.Request().command) {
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
    case ToolCommand::None:
        break;
    }
    return 1;
}
