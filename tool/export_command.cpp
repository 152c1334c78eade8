// export ROM LEVEL FILE: one level as a 408-byte level file.

#include "rom/file_replace.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/tool_commands.h"

int RunExport(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    // Handled before the output check, because here "-" means a stream and not a file name.
    if (request.filePath == kStandardOutput) {
        uint8_t bytes[kLevelFileBytes];
        LevelToFileBytes(session.Levels().levels[request.level], bytes);
        // Raw bytes with no newline added, so the output has exactly the length of a level file.
        session.Out().write(reinterpret_cast<const char*>(bytes), kLevelFileBytes);
        return 0;
    }
    std::string refusal;
    // The only place where --force counts: WriteLevelFile does not receive it, so this check has
    // to come first.
    if (!MayWriteOutput(request.filePath, OutputKind::LevelFile, &session.Rom(), request.force,
                        refusal))
        return session.Fail(request.filePath, wxString::FromUTF8(refusal));
    const ReplaceResult written =
        WriteLevelFile(request.filePath, session.Levels().levels[request.level]);
    if (written.outcome != ReplaceOutcome::Written)
        return session.Fail(request.filePath, ExportFailureText(written));
    return 0;
}
