// copy ROM FROM TO: one level over another, one save.

#include "tool/pack_commands.h"

int RunCopy(ToolSession& session, int from, int to)
{
    if (const int status = session.LoadRom())
        return status;
    session.Levels().levels[to] = session.Levels().levels[from];
    return session.SaveRom();
}
