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
    "  in its Pitmaze.cfg, else \"Original\"; which ones were used is said on\n"   \
    "  standard error. That file is the one beside pitmaze-tool when it exists\n"  \
    "  or that folder can be written (a build tree), else\n"                      \
    "  ~/.config/pitmaze/Pitmaze.cfg (in $XDG_CONFIG_HOME when that is set).\n"  \
    "  The file is only read. The commands that write the ROM (import, resave,\n" \
    "  load, import-all, copy, swap) need --offsets, --preset or a remembered\n"  \
    "  entry. A ROM that does not hold the level range, the graphics and the\n"   \
    "  palette is noted on standard error, and the commands that write the ROM\n" \
    "  refuse to write it unless --force is given.\n"

// The text form of dump and load.
#define PITMAZE_TEXT_FORM                                                              \
    "  Level 3                     the heading: the level's slot, 1..50\n"           \
    "  14 rows of 28 characters    the cells as the level view shows them:\n"        \
    "                              0-7 a tile kind, G a guard, P the player\n"       \
    "  Guards: 10,13:5 3,4:0       COLUMN,ROW:KIND of each guard in slot order\n"    \
    "  Player: 27,12:0             the same for the player\n"                        \
    "  KIND is the tile kind stored in the cell under the sprite (0 when ':KIND'\n"  \
    "  is left out); columns count 0-27 from the left, rows 0-13 from the top.\n"   \
    "  Between levels, empty lines and lines that begin with '#' are skipped.\n"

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
    "  dump ROM [LEVEL]          print levels as text (or --output FILE)\n"
    "  load ROM TEXT             write the levels of a dump's text into their slots\n"
    "  export-all ROM DIR        all 50 levels as DIR/level01.pitmaze ...\n"
    "  import-all ROM DIR        DIR/level01.pitmaze ... into their slots\n"
    "  copy ROM FROM TO          copy level FROM over level TO\n"
    "  swap ROM A B              swap levels A and B\n"
    "  check ROM                 whether the stored stream re-encodes identically\n"
    "  diff ROM1 ROM2            which levels differ, and how\n"
    "  make-patch ORIGINAL MODIFIED PATCH   an IPS patch of the differences\n"
    "  apply-patch ROM PATCH OUT            ROM with PATCH applied, into OUT\n"
    "  make-demo ROM             write the demo ROM (our own tiles and levels)\n"
    "  help COMMAND              show a command's help\n"
    "\n"
    "Options may stand before or after the arguments; '--' ends them.\n"
    "  -h, --help                show this help, or a command's with the command\n"
    "  --version                 show the version\n"
    "  --force                   commands that write a file: replace an existing\n"
    "                            file of another kind; commands that write the\n"
    "                            ROM: write one that does not hold the offsets'\n"
    "                            regions\n"
    "\n" PITMAZE_OFFSET_OPTIONS
    "\n"
    "Exit status: 0 on success, 1 when the work failed (the reason is printed),\n"
    "2 on a usage error; check and diff: 0 same, 1 different, 2 on any error.\n";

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
    "408 bytes long, any other file only with --force. FILE '-' is standard\n"
    "output.\n"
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
    "begins with the PNG signature, any other file only with --force. PNG '-'\n"
    "is standard output.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kDumpHelp[] =
    "Usage: pitmaze-tool dump ROM [LEVEL] [-o FILE] [OPTIONS]\n"
    "Prints one level (1..50), or all 50 separated by an empty line, as text\n"
    "that load reads back:\n"
    PITMAZE_TEXT_FORM
    "  -o, --output FILE   write the text into FILE instead ('-', the default:\n"
    "                      standard output); an existing FILE is replaced only\n"
    "                      when it begins with \"Level \", any other file only\n"
    "                      with --force, never the ROM itself\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kMakeDemoHelp[] =
    "Usage: pitmaze-tool make-demo ROM [--force]\n"
    "Writes the demo ROM to the new file ROM: the project's own tile pictures,\n"
    "palette and 50 generated maze levels at the \"Original\" offsets. An existing\n"
    "file is replaced only with --force. Open the ROM in the editor with Ctrl+O\n"
    "and accept the offsets.\n";

constexpr char kLoadHelp[] =
    "Usage: pitmaze-tool load ROM TEXT [OPTIONS]\n"
    "Reads levels in dump's text form (one level or many, each under its\n"
    "\"Level N\" heading) from the file TEXT ('-': standard input), writes them\n"
    "into those slots and saves the ROM as the editor's Save does. Prints which\n"
    "levels changed. Text that breaks a rule is refused with its line number\n"
    "and the reason, and the ROM is left as it was. The text form:\n"
    PITMAZE_TEXT_FORM
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kExportAllHelp[] =
    "Usage: pitmaze-tool export-all ROM DIR [OPTIONS]\n"
    "Writes all 50 levels into the folder DIR (made when missing) as the level\n"
    "files level01.pitmaze ... level50.pitmaze, 408 bytes each. An existing\n"
    "file there is replaced only when it is 408 bytes long, any other only with\n"
    "--force; all 50 are checked before the first is written.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kImportAllHelp[] =
    "Usage: pitmaze-tool import-all ROM DIR [OPTIONS]\n"
    "Reads the level files level01.pitmaze ... level50.pitmaze of the folder DIR\n"
    "into their slots (a missing file leaves its slot alone), then saves the ROM\n"
    "once. Prints which levels changed. Without any of the files the ROM is\n"
    "left as it was.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kCopyHelp[] =
    "Usage: pitmaze-tool copy ROM FROM TO [OPTIONS]\n"
    "Copies level FROM (1..50) over level TO and saves the ROM.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kSwapHelp[] =
    "Usage: pitmaze-tool swap ROM A B [OPTIONS]\n"
    "Swaps levels A and B (1..50) and saves the ROM.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kCheckHelp[] =
    "Usage: pitmaze-tool check ROM [OPTIONS]\n"
    "Decodes the levels, encodes them again and compares the result with the\n"
    "stored stream, bit for bit. A stream saved by this editor re-encodes\n"
    "identically; a difference (or levels that look wrong) usually means wrong\n"
    "offsets. Reads nothing but the three regions. Prints one line:\n"
    "  The stored stream re-encodes identically (28293 bits).\n"
    "  The stored stream differs from its re-encoding at bit 2134: level 4, row 6.\n"
    "Exit status: 0 identical, 1 different, 2 when the ROM could not be read.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kDiffHelp[] =
    "Usage: pitmaze-tool diff ROM1 ROM2 [OPTIONS]\n"
    "Compares the levels of two ROMs (both read with the same offsets rules) and\n"
    "prints each level that differs, then what changed in it:\n"
    "  Level 7\n"
    "    cell 5,2: 3 -> 4            (column,row: as the text form shows it;\n"
    "    cell 9,2: 0 -> P:0           G:K / P:K a sprite on kind K)\n"
    "    guards: 10,13 3,4 -> 10,13\n"
    "    player: 27,12 -> 9,2\n"
    "Nothing is printed when the levels are the same. Only levels are compared.\n"
    "Exit status: 0 same, 1 different, 2 on error.\n"
    "\n" PITMAZE_OFFSET_OPTIONS;

constexpr char kMakePatchHelp[] =
    "Usage: pitmaze-tool make-patch ORIGINAL MODIFIED PATCH [--force]\n"
    "Writes an IPS patch that turns the file ORIGINAL into the file MODIFIED:\n"
    "records of offset, length and bytes, run-length records where they are\n"
    "shorter, the \"EOF\" trailer, and the new length after it when MODIFIED is\n"
    "shorter. A patch reaches only the first 16 MB: files that differ past it\n"
    "are refused. PATCH is never one of the two files; an existing PATCH is\n"
    "replaced only when it begins with \"PATCH\", any other file only with --force.\n"
    "Share the patch, never the ROM.\n";

constexpr char kApplyPatchHelp[] =
    "Usage: pitmaze-tool apply-patch ROM PATCH OUT [--force]\n"
    "Applies the IPS patch PATCH to the file ROM and writes the result to OUT;\n"
    "ROM itself is never changed unless OUT names it and --force is given, and\n"
    "no other existing file is replaced without --force; OUT is never PATCH. A\n"
    "patch that is cut short, lacks its \"EOF\" trailer, or writes past 16 MB is\n"
    "refused, and nothing is written.\n";

#undef PITMAZE_TEXT_FORM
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
    case ToolCommand::Load:
        return kLoadHelp;
    case ToolCommand::ExportAll:
        return kExportAllHelp;
    case ToolCommand::ImportAll:
        return kImportAllHelp;
    case ToolCommand::Copy:
        return kCopyHelp;
    case ToolCommand::Swap:
        return kSwapHelp;
    case ToolCommand::Check:
        return kCheckHelp;
    case ToolCommand::Diff:
        return kDiffHelp;
    case ToolCommand::MakePatch:
        return kMakePatchHelp;
    case ToolCommand::ApplyPatch:
        return kApplyPatchHelp;
    case ToolCommand::Help:
        return kGeneralHelp;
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
