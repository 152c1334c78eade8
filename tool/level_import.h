#ifndef PITMAZE_TOOL_LEVEL_IMPORT_H
#define PITMAZE_TOOL_LEVEL_IMPORT_H

#include <cstdint>
#include <string>

#include <wx/string.h>

#include "level/level_set.h"

// How reading a level file for `import` or `import-all` went.
enum class LevelImport {
    Read,        // `level` holds the file's level
    Missing,     // nothing has the name, not even a link
    BrokenLink,  // a symbolic link that leads to nothing
    WrongSize,   // not 408 bytes, and no --force
    Failed       // it cannot be opened or read: the system's reason in `error`
};

// What an import reads: the level file at `path` (bytes of the name), read
// as the editor's Import Level reads one. A file that is not 408 bytes (an
// empty file, a ROM, a patch) is no level file, and is read only with
// `force`; `size` is the file's length whenever it could be opened.
LevelImport ReadLevelToImport(const std::string& path, bool force, LevelRecord& level,
                              int64_t& size, int& error);

// Why a level file was not imported, for every outcome but Read, in lines
// for "pitmaze-tool: FILE: <text>".
wxString LevelImportFailureText(LevelImport outcome, int64_t size, int error);

#endif
