// copy ROM FROM TO: one level over another, one save.

#include "document/edit_session.h"
#include "tool/pack_commands.h"

int RunCopy(ToolSession& session, int from, int to)
{
    if (const int status = session.LoadRom())
        return status;
    // The editor's reorder, as one step of an editing session.
    EditSession editing(session.Document());
    editing.CopyLevel(from, to);
    return session.SaveRom();
}
