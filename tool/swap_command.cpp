// swap ROM A B: two levels change slots, one save.

#include "document/edit_session.h"
#include "tool/pack_commands.h"

int RunSwap(ToolSession& session, int first, int second)
{
    if (const int status = session.LoadRom())
        return status;
    // The editor's reorder, as one step of an editing session.
    EditSession editing(session.Document());
    editing.SwapLevels(first, second);
    return session.SaveRom();
}
