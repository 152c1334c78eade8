// copy ROM FROM TO and swap ROM A B: levels moved between slots, one save.

#include <utility>

#include "tool/pack_commands.h"

int RunCopy(ToolSession& session, int from, int to)
{
    if (const int status = session.LoadRom())
        return status;
    session.Levels().levels[to] = session.Levels().levels[from];
    return session.SaveRom();
}

int RunSwap(ToolSession& session, int first, int second)
{
    if (const int status = session.LoadRom())
        return status;
    std::swap(session.Levels().levels[first], session.Levels().levels[second]);
    return session.SaveRom();
}
