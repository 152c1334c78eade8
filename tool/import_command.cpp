// import ROM LEVEL FILE: a level file into one slot, then a save.

#include "tool/level_import.h"
#include "tool/tool_commands.h"
#include <wx/intl.h>

int RunImport(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    LevelRecord level;
    int64_t size = 0;
    int error = 0;
    // Reads into a local record, so a refused file returns below before any slot has changed.
    const LevelImport read = ReadLevelToImport(request.filePath, request.force, level, size, error);
    if (read != LevelImport::Read)
        return session.Fail(request.filePath, LevelImportFailureText(read, size, error)
                                                  + "\n" + _("The ROM is left as it was."));
    // Changes the level set in memory only; request.level is already an index from 0. The file
    // follows with SaveRom, whose status becomes the command's.
    session.Levels().levels[request.level] = level;
    return session.SaveRom();
}
