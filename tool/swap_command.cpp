// swap ROM A B: two levels change slots, one save.

#include "level/level_order.h"
#include "tool/pack_commands.h"

int RunSwap(ToolSession& session, int first, int second)
{
    if (const int status = session.LoadRom())
        return status;
    SwapLevels(session.Levels(), first, second);
    return session.SaveRom();
}
