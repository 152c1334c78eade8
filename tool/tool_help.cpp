#include "tool/tool_help.h"

namespace {

// clang-format off
// Shown by every command that reads a ROM.
#define PITMAZE_OFFSET_OPTIONS                                                        \
    "Offsets (hexadecimal, as in the editor's File Offsets dialog):\n"               \
    "  --offsets START,STOP,GRAPHICS,PALETTE   the four offsets; a stop at or\n"     \
    "                      below the start becomes start + 1\n"                      \
    "  --preset original|expanded   one of the dialog's presets\n"                   \
    "  Without either, the offsets the editor remembers for this ROM's full path\n"  \
    "  in its Pitmaze.cfg, else \"Original\". That file is the one beside\n"          \
    "  pitmaze-tool when it exists or that folder can be written (a build tree),\n"  \
    "  else ~/.config/pitmaze/Pitmaze.cfg (in $XDG_CONFIG_HOME when that is set).\n" \
    "  The file is only read. A negative offset is refused.\n"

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
    "  --version                 show the version\n"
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
    "Usage: pitmaze-tool make-demo ROM\n"
    "Writes the demo ROM to the file ROM, replacing it if it exists: the project's\n"
    "own tile pictures, palette and 50 generated maze levels at the \"Original\"\n"
    "offsets. Open it in the editor with Ctrl+O and accept the offsets.\n";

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
