#ifndef PITMAZE_TOOL_TOOL_SESSION_H
#define PITMAZE_TOOL_TOOL_SESSION_H

#include <ostream>
#include <string>

#include <wx/string.h>

#include "level/level_set.h"
#include "rom/rom_image.h"
#include "tool/tool_log.h"
#include "tool/tool_request.h"

// What one run of the tool works with: where it prints, the collected log,
// and the ROM it loaded.
class ToolSession
{
public:
    ToolSession(const ToolRequest& request, std::ostream& out, std::ostream& err, ToolLog& log);

    const ToolRequest& Request() const { return m_request; }
    std::ostream& Out() { return m_out; }

    // A path typed on the command line, as the toolkit's file classes take
    // it (the bytes kept as they are).
    static wxString ToolkitPath(const std::string& path);

    // Prints "pitmaze-tool: <file>: <message>" on the error stream, then
    // every reason the toolkit logged meanwhile, and returns exit status 1.
    int Fail(const std::string& file, const wxString& message);

    // The offsets for the ROM: those given on the command line, or those
    // the editor remembers for the ROM's full path, converted as its File
    // Offsets dialog converts them when the user accepts them unchanged.
    RomOffsets Offsets() const;

    // Loads the ROM named in the request as the editor's load does. False,
    // with the reason printed, when it could not be loaded.
    bool LoadRom();

    // Saves the levels back into the ROM as the editor's save does. False,
    // with the reason printed, when nothing or not all was written.
    bool SaveRom();

    LevelSet& Levels() { return m_levels; }
    const RomGraphics& Graphics() const { return m_graphics; }
    const LoadResult& Loaded() const { return m_loaded; }

private:
    const ToolRequest& m_request;
    std::ostream& m_out;
    std::ostream& m_err;
    ToolLog& m_log;
    LevelSet m_levels;
    RomGraphics m_graphics;
    LoadResult m_loaded;
};

#endif
