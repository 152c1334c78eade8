// move ROM FROM TO: a level changes slots, those between shift; one save.

#include "document/edit_session.h"
#include "tool/pack_commands.h"

int RunMove(ToolSession& session, int from, int to)
{
    if (const int status = session.LoadRom())
        return status;
    // The editor's reorder, as one step of an editing session.
    EditSession editing(session.Document());
    editing.MoveLevel(from, to);
    return session.SaveRom();
}
