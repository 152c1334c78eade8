#ifndef PITMAZE_TOOL_EXIT_STATUS_H
#define PITMAZE_TOOL_EXIT_STATUS_H

// The exit status of pitmaze-tool on a usage error: the command line is
// wrong, or a command that writes the ROM has no offsets to write with.
constexpr int kExitUsage = 2;

#endif
