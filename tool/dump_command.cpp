// dump ROM [LEVEL]: levels as text, on standard output or into a file.

#include <string>
#include <vector>

#include <wx/translation.h>

#include "pack/level_text.h"
#include "tool/output_target.h"
#include "tool/tool_commands.h"
#include "tool/tool_files.h"

int RunDump(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    // A negative level means none was given: the loop then runs from 0 to kLevelCount - 1. With
    // level 6 both bounds are 6, and one level is printed.
    const int first = request.level >= 0 ? request.level : 0;
    const int last = request.level >= 0 ? request.level : kLevelCount - 1;
    std::string text;
    for (int index = first; index <= last; ++index) {
        // Put before each level but the first, so a single level has no empty line around it.
        if (index > first)
            text += "\n";
        text += FormatLevelText(session.Levels(), index);
    }
    if (request.filePath == kStandardOutput) {
        session.Out() << text;
        return 0;
    }
    std::string refusal;
    // Asked before anything is written, as WriteWholeFile is not told about --force.
    if (!MayWriteOutput(request.filePath, OutputKind::LevelText, &session.Rom(), request.force,
                        refusal))
        return session.Fail(request.filePath, wxString::FromUTF8(refusal));
    const wxString failure =
        WriteWholeFile(FileKind::TextOutput, request.filePath,
                       std::vector<uint8_t>(text.begin(), text.end()), wxTRANSLATE("level text"));
    return failure.empty() ? 0 : session.Fail(request.filePath, failure);
}
