#ifndef PITMAZE_TOOL_OUTPUT_TARGET_H
#define PITMAZE_TOOL_OUTPUT_TARGET_H

#include <string>

#include "rom/rom_file.h"

// What a command writes into a file of its own (not into the ROM).
enum class OutputKind {
    LevelFile,  // export: a 408-byte level file
    Png,        // render: a PNG picture
    NewRom,     // make-demo, apply-patch: a whole ROM
    Patch,      // make-patch: a file that begins with "PATCH" or "BPS1"
    LevelText   // dump --output: a text that begins with "Level "
};

// The rule for every output file of the tool, checked before the command
// writes anything:
//  - the output is never the input ROM: the same device and inode, however
//    the two are spelt and whatever links lead there (refused even with
//    --force);
//  - a folder is never replaced (refused even with --force);
//  - a file that begins with the iNES signature ("NES" and byte 1A) is a
//    ROM and is replaced only by a whole ROM (NewRom; even with --force,
//    nothing else replaces it);
//  - a file that does not exist yet is created;
//  - an existing file is replaced only when it is already of the kind being
//    written (a 408-byte file for a level file, a file that begins with the
//    PNG signature for a picture, with "PATCH" or "BPS1" for a patch (either
//    format replaces either), with "Level "
//    for a level text); a ROM is never replaced;
//  - anything else is replaced only with `force`.
// `input` is the open ROM the command read, or null when it reads none.
// True when the output may be written; otherwise `message` says why, in a
// sentence for "pitmaze-tool: OUTPUT: <message>".
bool MayWriteOutput(const std::string& output, OutputKind kind, const RomHandle* input,
                    bool force, std::string& message);

#endif
