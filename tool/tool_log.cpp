/*
 * Takes over as wxLog's target while it lives, so overlapping instances must end in reverse order.
 */
#include "tool/tool_log.h"

#include <utility>

ToolLog::ToolLog() : m_previous(wxLog::SetActiveTarget(this)) {}

ToolLog::~ToolLog()
{
    wxLog::SetActiveTarget(m_previous);
}

std::vector<wxString> ToolLog::TakeMessages()
{
    return std::exchange(m_messages, std::vector<wxString>());
}

void ToolLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    // Lower numbers are more severe.
    if (level <= wxLOG_Message)
        m_messages.push_back(msg);
}
