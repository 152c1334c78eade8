// import ROM LEVEL FILE: a level file into one slot, then a save.

#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/tool_commands.h"

int RunImport(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    LevelRecord level;
    int error = 0;
    if (!ReadLevelFile(request.filePath, level, error))
        return session.Fail(request.filePath, wxString(kImportLevelFailedText) + "\n"
                                                  + wxString::FromUTF8(FileErrorText(error)));
    session.Levels().levels[request.level] = level;
    return session.SaveRom();
}
