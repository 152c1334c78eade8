#ifndef PITMAZE_ROM_FILE_NAMES_H
#define PITMAZE_ROM_FILE_NAMES_H

// What a path names, asked of the system without opening it, and the
// folders the tool makes. Paths are those of rom/rom_file.h. The system's
// calls are in file_names_posix.cpp and file_names_windows.cpp.

#include <string>

// Whether `path` names a folder (a link to one included).
bool IsFolder(const std::string& path);

// Whether the name itself exists: 0 when it does (a link counts even when
// what it points to does not), else the system's error (ENOENT when
// nothing has the name).
int LookUpName(const std::string& path);

// Whether the name is a symbolic link (or, on Windows, another reparse
// point), whatever it points to.
bool IsLink(const std::string& path);

// Makes the folder `path` (not its parents): 0, or the system's error
// (EEXIST when the name is taken).
int MakeFolder(const std::string& path);

// The absolute path with links and ".." resolved, or empty when the
// system cannot resolve it (a missing file).
std::string ResolvedPath(const std::string& path);

#endif
