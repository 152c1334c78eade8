#ifndef PITMAZE_TOOL_TOOL_LOG_H
#define PITMAZE_TOOL_TOOL_LOG_H

#include <vector>

#include <wx/log.h>
#include <wx/string.h>

// Collects what the toolkit's file and configuration classes log (the
// system's reason when a file cannot be opened, read or written), so that
// the tool can print it under its own message instead of a time-stamped
// line of the toolkit's. Installed as the active log target for the life
// of the object.
class ToolLog : public wxLog
{
public:
    ToolLog();
    ~ToolLog() override;

    ToolLog(const ToolLog&) = delete;
    ToolLog& operator=(const ToolLog&) = delete;

    // The messages of error, warning and message level so far, oldest
    // first; TakeMessages also forgets them.
    std::vector<wxString> TakeMessages();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    std::vector<wxString> m_messages;
};

#endif
