// copy ROM FROM TO and swap ROM A B: levels moved between slots, one save.

#include <utility>

#include "tool/pack_commands.h"

int RunCopy(ToolSession& session, int from, int to)
{
    if (!session.LoadRom())
        return 1;
    session.Levels().levels[to] = session.Levels().levels[from];
    return session.SaveRom() ? 0 : 1;
}

int RunSwap(ToolSession& session, int first, int second)
{
    if (!session.LoadRom())
        return 1;
    std::swap(session.Levels().levels[first], session.Levels().levels[second]);
    return session.SaveRom() ? 0 : 1;
}
