#ifndef PITMAZE_TOOL_TOOL_REQUEST_H
#define PITMAZE_TOOL_TOOL_REQUEST_H

#include <string>

#include "rom/rom_offsets.h"

// The commands of pitmaze-tool.
enum class ToolCommand {
    None, Info, Export, Import, Resave, Render, Dump, MakeDemo,
    Load, ExportAll, ImportAll, Copy, Swap, Move, Check, Diff, Plan, MakePatch, ApplyPatch, Help
};

// Where the offsets that a command uses come from.
enum class OffsetsSource {
    Given,       // --offsets or --preset, already converted
    Remembered,  // the editor's entry for this very ROM in Pitmaze.cfg
    Default      // neither: the "Original" preset
};

// What a command works on, checked and converted from the command line
// (tool/tool_cli.h). Paths are kept as typed.
struct ToolRequest {
    ToolCommand command = ToolCommand::None;
    std::string romPath;
    std::string filePath;  // export/import: the level file; render: the PNG
    int level = -1;        // 0..49, or -1 for "all levels"
    int scale = 1;         // render: 1 or 2
    int need = -1;         // plan: --need BITS, or -1 when not given
    // Given, or Default until the session finds an entry Remembered.
    OffsetsSource offsetsSource = OffsetsSource::Default;
    RomOffsets offsets = kOriginalOffsets;  // when Given
    std::string patchFormat;                // make-patch: "bps", "ips", or "" to go by the name
    bool force = false;  // --force: replace an output of another kind, or
                         // write a ROM that does not hold the offsets' regions
};

// The name a command is typed with ("info", "make-demo", ...); "" for None.
// (From the command table, tool/command_table.h.)
const char* ToolCommandName(ToolCommand command);

// Converts the text of --offsets: four whole hexadecimal numbers (digits
// only, an optional "0x" or "0X" before them, at most 7FFFFFFF) separated
// by commas, with the level stop corrected as the File Offsets dialog
// corrects it. False when a field is empty, holds anything else ("zz",
// "12G4", a sign, spaces) or is too large, or there are not four fields.
bool ParseOffsetsOption(const std::string& text, RomOffsets& offsets);

// Whether a command writes the ROM it is given.
bool WritesRom(ToolCommand command);

// The exit status of a run of `command` that failed: 2 for the commands
// that answer a question (check and diff, where 1 means "different"),
// 1 for the others.
int FailureStatus(ToolCommand command);

#endif
