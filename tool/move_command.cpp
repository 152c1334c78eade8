// move ROM FROM TO: a level changes slots, those between shift; one save.

#include "level/level_order.h"
#include "tool/pack_commands.h"

int RunMove(ToolSession& session, int from, int to)
{
    if (const int status = session.LoadRom())
        return status;
    MoveLevel(session.Levels(), from, to);
    return session.SaveRom();
}
