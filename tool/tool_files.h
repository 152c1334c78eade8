#ifndef PITMAZE_TOOL_TOOL_FILES_H
#define PITMAZE_TOOL_TOOL_FILES_H

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "rom/file_replace.h"
#include "rom/rom_file.h"

// Whole files for the commands that take files as they are (level texts,
// patches, whole ROMs) are read by ReadWholeFile (rom/rom_file.h), through
// one open handle that stays open for comparing it with an output.

// Standard input, to its end. False with the system's error on failure,
// and with EFBIG as soon as more than `most` bytes came.
bool ReadStandardInput(size_t most, std::vector<uint8_t>& bytes, int& error);

// Replaces (or creates) `path` with `bytes` through the writing layer
// (rom/file_replace.h) as a file of `kind`: wholly old or wholly new. The
// message of a failure, naming `what` was not written, or empty.
wxString WriteWholeFile(FileKind kind, const std::string& path,
                        const std::vector<uint8_t>& bytes, const char* what);

#endif
