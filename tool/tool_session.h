#ifndef PITMAZE_TOOL_TOOL_SESSION_H
#define PITMAZE_TOOL_TOOL_SESSION_H

#include <ostream>
#include <string>

#include <wx/string.h>

#include "document/rom_document.h"
#include "level/level_set.h"
#include "rom/rom_file.h"
#include "rom/rom_image.h"
#include "tool/tool_log.h"
#include "tool/tool_request.h"

// What one run of the tool works with: where it prints, the collected log,
// and the ROM it loaded, as the editor's document. The ROM stays open from
// the load to the end of the run, and a save copies its unchanged bytes
// from that same open file.
class ToolSession
{
public:
    ToolSession(const ToolRequest& request, std::ostream& out, std::ostream& err, ToolLog& log);

    const ToolRequest& Request() const { return m_request; }
    std::ostream& Out() { return m_out; }

    // Prints "pitmaze-tool: <file>: <message>" on the error stream, then
    // every reason the toolkit logged meanwhile, and returns exit status 1.
    int Fail(const std::string& file, const wxString& message);

    // Prints "pitmaze-tool: <file>: <message>" on the error stream.
    void Note(const std::string& file, const wxString& message);

    // The offsets for the ROM: those given on the command line, or those
    // the editor remembers for this very file (tool/remembered_offsets.h),
    // converted as its File Offsets dialog converts them when the user
    // accepts them unchanged, or else the "Original" preset. `source`
    // tells which.
    RomOffsets Offsets(OffsetsSource& source) const;

    // Loads the ROM named in the request as the editor's load does, and
    // returns the exit status: 0 loaded; 1 not loaded, the reason printed;
    // 2 for a command that writes the ROM without offsets from the command
    // line or the configuration file. For a command that writes the ROM,
    // the ROM is locked for the save until the session ends; while another
    // Pitmaze program saves it, the load waits briefly, then is refused.
    // Offsets that did not come from the command line are named on the
    // error stream. A ROM that does not hold the offsets' regions is
    // refused by the commands that write it (unless --force) and noted by
    // the others.
    int LoadRom();

    // Saves the levels back into the ROM as the editor's save does, copying
    // every other byte from the ROM as it was loaded. 0 when saved, else 1
    // with the reason printed.
    int SaveRom();

    RomDocument& Document() { return m_document; }
    LevelSet& Levels() { return m_document.Levels(); }
    const RomGraphics& Graphics() const { return m_document.Graphics(); }
    const LoadResult& Loaded() const { return m_loaded; }
    const RomHandle& Rom() const { return m_document.File(); }

private:
    void PrintLog();

    const ToolRequest& m_request;
    std::ostream& m_out;
    std::ostream& m_err;
    ToolLog& m_log;
    RomDocument m_document;  // its file stays open for the whole run
    LoadResult m_loaded;
};

#endif
