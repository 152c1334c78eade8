// swap ROM A B: two levels change slots, one save.

#include <utility>

#include "tool/pack_commands.h"

int RunSwap(ToolSession& session, int first, int second)
{
    if (const int status = session.LoadRom())
        return status;
    std::swap(session.Levels().levels[first], session.Levels().levels[second]);
    return session.SaveRom();
}
