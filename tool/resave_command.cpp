// resave ROM: load and save again without an edit.

#include "tool/tool_commands.h"

int RunResave(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    return session.SaveRom();
}
