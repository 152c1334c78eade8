// copy ROM FROM TO: one level over another, one save.

#include "level/level_order.h"
#include "tool/pack_commands.h"

int RunCopy(ToolSession& session, int from, int to)
{
    if (const int status = session.LoadRom())
        return status;
    CopyLevel(session.Levels(), from, to);
    return session.SaveRom();
}
