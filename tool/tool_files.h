#ifndef PITMAZE_TOOL_TOOL_FILES_H
#define PITMAZE_TOOL_TOOL_FILES_H

#include <cstdint>
#include <string>
#include <vector>

// Whole files for the commands that work on files as they are (level
// texts, patches, whole ROMs). Paths are used as typed, byte for byte;
// "-" reads standard input. False with the system's reason on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason);

// Creates or replaces `path` with `bytes`.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

#endif
