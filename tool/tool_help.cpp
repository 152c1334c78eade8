#include "tool/tool_help.h"

namespace {

// clang-format off
// Shown by every command that reads a ROM.
#define PITMAZE_OFFSET_OPTIONS                                                        \
    "Offsets (hexadecimal, as in the editor's File Offsets dialog):\n"               \
    "  --offsets START,STOP,GRAPHICS,PALETTE   four whole hexadecimal numbers\n"    \
    "                      (0x allowed, at most 7FFFFFFF); a stop at or below\n"    \
    "                      the start becomes start + 1\n"                           \
    "  --preset original|expanded   one of the dialog's presets\n"                   \
    "  Without either, the offsets the editor remembers for this ROM's full path\n"  \
    "  in its Pitmaze.cfg (beside pitmaze and pitmaze-tool), else \"Original\";\n"   \
    "  which ones were used is said on standard error. import and resave need\n"   \
    "  --offsets, --preset or a remembered entry. The file is only read.\n"        \
    "  A negative offset is refused. A ROM that does not hold the level range,\n"  \
    "  the graphics and the palette is noted on standard error, and import and\n"  \
    "  resave refuse to write it unless --force is given.\n"

constexpr char kGeneralHelp[] =
    "Usage: pitmaze-tool COMMAND ARGUMENTS... [OPTIONS]\n"
    "Works on the 50 levels of a ROM without a window, with the editor's own code.\n"
    "\n"
    "Commands:\n"
    "  info ROM                  the compressed size and each level's bits, guards\n"
    "                            and row forms\n"
    "  export ROM LEVEL FILE     write level LEVEL (1..50) to a 408-byte level file\n"
    "  import ROM LEVEL FILE     replace level LEVEL with a level file and save\n"
    "  resave ROM                load and save again without an edit\n"
    "  render ROM PNG            draw one level (--level) or all 50 into a PNG\n"
    "  dump ROM [LEVEL]          print levels as text\n"
    "  make-demo ROM             write the demo ROM (our own tiles and levels)\n"
    "\n"
    "Options may stand before or after the arguments; '--' ends them.\n"
    "  -h, --help                show this help, or a command's with the command\n"
    "  --force                   export, render, make-demo: replace an existing\n"
    "                            file of another kind; import, resave: write a\n"
    "                            ROM that does not hold the offsets' regions\n"
    "\n" PITMAZE_OFFSET_OPTIONS
    "\n"
    "Exit status: 0 on success, 1 when the work failed (the reason is printed),\n"
    "2 on a usage error.\n";

constexpr char kInfoHelp[] =
    "Usage: pitmaze-tool info ROM [OPTIONS]\n"
    "Prints the editor's bit count, then one line for each level:\n"
    "  Maps compress to N bits.\n"
    "  Maximum is M bits.\n"
    "  Level  1: bits 632, guards 1, rows: Runs 3, TwoTile 10, Sparse 0, FourTile 1, Raw 0\n"
    "The ROM fits while N is at most M.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kExportHelp[] =
    "Usage: pitmaze-tool export ROM LEVEL FILE [OPTIONS]\n"
    "Writes level LEVEL (1..50) to FILE as the editor's Export Level does: 392\n"
    "cells, seven guard pairs (255, 255 when unused) and the player, 408 bytes.\n"
    "FILE is never the ROM itself. An existing FILE is replaced only when it is\n"
    "408 bytes long, any other file only with --force.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kImportHelp[] =
    "Usage: pitmaze-tool import ROM LEVEL FILE [OPTIONS]\n"
    "Replaces level LEVEL (1..50) with the level file FILE as the editor's Import\n"
    "Level does, then saves the ROM as the editor's Save does. When the levels no\n"
    "longer fit, or the ROM cannot be written, the ROM is left as it was.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kResaveHelp[] =
    "Usage: pitmaze-tool resave ROM [OPTIONS]\n"
    "Loads the levels and saves them again, as the editor does when Save follows\n"
    "a load: the stream is re-encoded and written in place.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kRenderHelp[] =
    "Usage: pitmaze-tool render ROM PNG [--level LEVEL] [--scale 1|2] [OPTIONS]\n"
    "Draws with the ROM's own tile graphics into the PNG file:\n"
    "  --level LEVEL   one level (1..50) as the level view shows it, 448 x 224\n"
    "                  pixels at scale 1\n"
    "  without --level all 50 levels, 5 across and 10 down, each with its number\n"
    "  --scale 1|2     16 or 32 pixels a cell (default 1)\n"
    "PNG is never the ROM itself. An existing PNG is replaced only when it\n"
    "begins with the PNG signature, any other file only with --force.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kDumpHelp[] =
    "Usage: pitmaze-tool dump ROM [LEVEL] [OPTIONS]\n"
    "Prints one level (1..50), or all 50, as text:\n"
    "  Level 1\n"
    "  14 lines of 28 characters: 0-7 a tile, G a guard, P the player\n"
    "  Guards: 21,3 17,9          (column,row, in slot order)\n"
    "  Player: 3,5\n"
    "Levels are separated by an empty line.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kMakeDemoHelp[] =
    "Usage: pitmaze-tool make-demo ROM [--force]\n"
    "Writes the demo ROM to the new file ROM: the project's own tile pictures,\n"
    "palette and 50 generated maze levels at the \"Original\" offsets. An existing\n"
    "file is replaced only with --force. Open the ROM in the editor with Ctrl+O\n"
    "and accept the offsets.\n";

#undef PITMAZE_OFFSET_OPTIONS
// clang-format on

}  // namespace

const char* ToolHelpText(ToolCommand command)
{
    switch (command) {
    case ToolCommand::None:
        return kGeneralHelp;
    case ToolCommand::Info:
        return kInfoHelp;
    case ToolCommand::Export:
        return kExportHelp;
    case ToolCommand::Import:
        return kImportHelp;
    case ToolCommand::Resave:
        return kResaveHelp;
    case ToolCommand::Render:
        return kRenderHelp;
    case ToolCommand::Dump:
        return kDumpHelp;
    case ToolCommand::MakeDemo:
        return kMakeDemoHelp;
    }
    return kGeneralHelp;
}

std::string TryHelpText(ToolCommand command)
{
    const std::string name = ToolCommandName(command);
    return "Try 'pitmaze-tool " + (name.empty() ? name : name + " ")
        + "--help' for more information.\n";
}
