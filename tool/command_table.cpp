/*
 * Holds each command of the tool as a constant row and looks rows up by walking the table, by
 * typed name or by enum value; the usage line is then put together from the row found. The rows
 * have static storage and nothing changes them, so the pointers handed out stay valid for the
 * whole run and are never freed. The help texts are stored untranslated: wxTRANSLATE only marks a
 * literal for the message catalogue, and the look-up in the user's language is left to the code
 * that shows it.
 */
#include "tool/command_table.h"

#include <iterator>

#include <wx/translation.h>

namespace {

// clang-format off
constexpr CommandArgument kRom = {"ROM", false};
// The flag makes this a level number: typed 1 is taken as index 0, typed 50 as index 49. Commands
// that take two levels (copy, move, swap) spell out their arguments in their own rows, because
// each needs a name of its own in the usage line.
constexpr CommandArgument kLevel = {"LEVEL", true};
// For commands that leave no file behind. They take the offsets options but not --force, since
// there is nothing they could overwrite.
constexpr unsigned kReadsRom = kOffsetsOptions;
// Both bits together, 1 | 2 = 3. The patch commands and make-demo use kForceOption alone instead:
// they write a file but take no offsets.
constexpr unsigned kWrites = kOffsetsOptions | kForceOption;  // the ROM or a file of its own

// Each row is filled by position, in the field order of CommandEntry, so a new field there must be
// added at the same place in every row. The count after the enum value has to equal the number of
// arguments in braces: slots that are not filled get a null name, which CommandUsage must never
// reach. Names and enum values are unique, as a look-up stops at the first match. Options combine
// as bits: render has kWrites | kLevelOption | kScaleOption, 3 | 4 | 8 = 15. The order of the rows
// is the order in which the help lists them.
constexpr CommandEntry kCommands[] = {
    {"info", ToolCommand::Info, 1, {kRom}, false, kReadsRom | kLevelOption,
     wxTRANSLATE("the compressed size and each level's bits, guards\nand row forms (or --level: each row's)"),
     wxTRANSLATE("Prints the editor's bit count, then one line for each level:\n"
     "  Maps compress to N bits.\n"
     "  Maximum is M bits.\n"
     "  Level  1: bits 632, guards 1, rows: Runs 3, TwoTile 10, Sparse 0, FourTile 1, Raw 0\n"
     "The ROM fits while N is at most M.\n"
     "  --level LEVEL   instead, level LEVEL (1..50) row by row, as the editor's\n"
     "                  row costs show it: each row's form and bits (rows 0-13\n"
     "                  from the top), the bits of the guards and the player,\n"
     "                  then the level's share of the stream, their sum:\n"
     "  Row  0: Runs 24\n"
     "  ...\n"
     "  Row 13: Sparse 3\n"
     "  Guards and player: 33\n"
     "  Level 1: 632 bits\n")},

    {"export", ToolCommand::Export, 3, {kRom, kLevel, {"FILE", false}}, false, kWrites,
     wxTRANSLATE("write level LEVEL (1..50) to a 408-byte level file"),
     wxTRANSLATE("Writes level LEVEL (1..50) to FILE as the editor's Export Level does: 392\n"
     "cells, seven guard pairs (255, 255 when unused) and the player, 408 bytes.\n"
     "FILE is never the ROM itself. An existing FILE is replaced only when it is\n"
     "408 bytes long, any other file only with --force. FILE '-' is standard\n"
     "output.\n")},

    {"import", ToolCommand::Import, 3, {kRom, kLevel, {"FILE", false}}, false, kWrites,
     wxTRANSLATE("replace level LEVEL with a level file and save"),
     wxTRANSLATE("Replaces level LEVEL (1..50) with the level file FILE as the editor's Import\n"
     "Level does, then saves the ROM as the editor's Save does. A FILE that is not\n"
     "408 bytes (an empty file, a ROM, a patch) is refused, with its size, unless\n"
     "--force is given; it is then read as the editor does (padded with 0 bytes,\n"
     "or cut at 408). When the file is refused, the levels no longer fit, or the\n"
     "ROM cannot be written, the ROM is left as it was.\n")},

    {"resave", ToolCommand::Resave, 1, {kRom}, false, kWrites,
     wxTRANSLATE("load and save again without an edit"),
     wxTRANSLATE("Loads the levels and saves them again, as the editor does when Save follows\n"
     "a load: the stream is re-encoded and written in place.\n")},

    {"render", ToolCommand::Render, 2, {kRom, {"PNG", false}}, false,
     kWrites | kLevelOption | kScaleOption,
     wxTRANSLATE("draw one level (--level) or all 50 into a PNG"),
     wxTRANSLATE("Draws with the ROM's own tile graphics into the PNG file:\n"
     "  --level LEVEL   one level (1..50) as the level view shows it, 448 x 224\n"
     "                  pixels at scale 1\n"
     "  without --level all 50 levels, 5 across and 10 down, each with its number\n"
     "  --scale 1|2     16 or 32 pixels a cell (default 1)\n"
     "PNG is never the ROM itself. An existing PNG is replaced only when it\n"
     "begins with the PNG signature, any other file only with --force. PNG '-'\n"
     "is standard output.\n")},

    {"dump", ToolCommand::Dump, 2, {kRom, kLevel}, true, kWrites | kOutputOption,
     wxTRANSLATE("print levels as text (or --output FILE)"),
     // TRANSLATORS: keep the line "<TEXT FORM>" as it is: the text form is shown there.
     wxTRANSLATE("Prints one level (1..50), or all 50 separated by an empty line, as text\n"
     "that load reads back:\n"
     "<TEXT FORM>\n"
     "  -o, --output FILE   write the text into FILE instead ('-', the default:\n"
     "                      standard output); an existing FILE is replaced only\n"
     "                      when it begins with \"Level \", any other file only\n"
     "                      with --force, never the ROM itself\n")},

    {"load", ToolCommand::Load, 2, {kRom, {"TEXT", false}}, false, kWrites,
     wxTRANSLATE("write the levels of a dump's text into their slots"),
     // TRANSLATORS: keep the line "<TEXT FORM>" as it is: the text form is shown there.
     wxTRANSLATE("Reads levels in dump's text form (one level or many, each under its\n"
     "\"Level N\" heading) from the file TEXT ('-': standard input), writes them\n"
     "into those slots and saves the ROM as the editor's Save does. Prints which\n"
     "levels changed. Text that breaks a rule is refused with its line number\n"
     "and the reason, and the ROM is left as it was; so is a text longer than\n"
     "1 MB (50 levels take about 25 KB). The text form:\n"
     "<TEXT FORM>\n")},

    {"export-all", ToolCommand::ExportAll, 2, {kRom, {"DIR", false}}, false, kWrites,
     wxTRANSLATE("all 50 levels as DIR/level01.pitmaze ..."),
     wxTRANSLATE("Writes all 50 levels into the folder DIR (made when missing) as the level\n"
     "files level01.pitmaze ... level50.pitmaze, 408 bytes each. An existing\n"
     "file there is replaced only when it is 408 bytes long, any other only with\n"
     "--force; all 50 are checked before the first is written.\n")},

    {"import-all", ToolCommand::ImportAll, 2, {kRom, {"DIR", false}}, false, kWrites,
     wxTRANSLATE("DIR/level01.pitmaze ... into their slots"),
     wxTRANSLATE("Reads the level files level01.pitmaze ... level50.pitmaze of the folder DIR\n"
     "into their slots (a missing file leaves its slot alone), then saves the ROM\n"
     "once. Prints which levels changed. Every file is checked before a slot\n"
     "changes: one that is not 408 bytes (unless --force is given), one that\n"
     "cannot be read, or a symbolic link that leads to nothing is named, and\n"
     "then nothing is imported. Without any of the files, too, the ROM is left\n"
     "as it was.\n")},

    {"copy", ToolCommand::Copy, 3, {kRom, {"FROM", true}, {"TO", true}}, false, kWrites,
     wxTRANSLATE("copy level FROM over level TO"),
     wxTRANSLATE("Copies level FROM (1..50) over level TO and saves the ROM.\n")},

    {"move", ToolCommand::Move, 3, {kRom, {"FROM", true}, {"TO", true}}, false, kWrites,
     wxTRANSLATE("move level FROM to slot TO, shifting those between"),
     wxTRANSLATE("Takes level FROM (1..50) out of the list of levels and puts it in slot TO;\n"
     "the levels between shift by one slot to close the gap (moving 3 to 8 puts\n"
     "levels 4..8 into slots 3..7), as a drag in the editor's overview does.\n"
     "Then saves the ROM.\n")},

    {"swap", ToolCommand::Swap, 3, {kRom, {"A", true}, {"B", true}}, false, kWrites,
     wxTRANSLATE("swap levels A and B"),
     wxTRANSLATE("Swaps levels A and B (1..50) and saves the ROM.\n")},

    {"check", ToolCommand::Check, 1, {kRom}, false, kReadsRom,
     wxTRANSLATE("whether the stored stream re-encodes identically"),
     wxTRANSLATE("Decodes the levels, encodes them again and compares the result with the\n"
     "stored stream, bit for bit. A stream saved by this editor re-encodes\n"
     "identically; a difference (or levels that look wrong) usually means wrong\n"
     "offsets. Reads nothing but the three regions. Prints one line:\n"
     "  The stored stream re-encodes identically (28293 bits).\n"
     "  The stored stream differs from its re-encoding at bit 2134: level 4, row 6.\n"
     "Exit status: 0 identical, 1 different, 2 on every error, a failed write to\n"
     "standard output included.\n")},

    {"diff", ToolCommand::Diff, 2, {{"ROM1", false}, {"ROM2", false}}, false, kReadsRom,
     wxTRANSLATE("which levels differ, and how"),
     wxTRANSLATE("Compares the levels of two ROMs (both read with the same offsets rules) and\n"
     "prints each level that differs, then what changed in it:\n"
     "  Level 7\n"
     "    cell 5,2: 3 -> 4            (column,row: as the text form shows it;\n"
     "    cell 9,2: 0 -> P:0           G:K / P:K a sprite on kind K)\n"
     "    guards: 10,13 3,4 -> 10,13\n"
     "    player: 27,12 -> 9,2\n"
     "Nothing is printed when the levels are the same. Only levels are compared.\n"
     "Exit status: 0 same, 1 different, 2 on every error, a failed write to\n"
     "standard output included.\n")},

    {"plan", ToolCommand::Plan, 1, {kRom}, false, kReadsRom | kLevelOption | kNeedOption,
     wxTRANSLATE("which tile cells to change to save bits, best first"),
     wxTRANSLATE("Finds small edits of tile cells that let the levels compress into fewer\n"
     "bits: for each row, the fewest changes that the encoder stores more\n"
     "cheaply (fewer kinds, fewer runs, more background), each counted with the\n"
     "encoder itself. Cells under guards and the player, and the guards and the\n"
     "player themselves, never change. One line a suggestion, the level 1..50,\n"
     "the cells as COLUMN,ROW from 0 and the tile kinds 0-7:\n"
     "  Level 12: save 41 bits by setting 4,5 to 1; 9,5 to 1; 17,5 to 0\n"
     "Without --need, and when the levels fit, the ten best suggestions, each\n"
     "counted alone against the ROM's levels, best first (bits saved per changed\n"
     "cell, then bits saved).\n"
     "  --level LEVEL   only level LEVEL (1..50)\n"
     "  --need BITS     suggestions to apply in the order given, each counted\n"
     "                  after those above it are applied, until together they\n"
     "                  save at least BITS (their sum). Without --need, when\n"
     "                  the levels do not fit, BITS is what they lack.\n"
     "Nothing is printed when no cell change saves a bit. When no plan saves\n"
     "BITS, the best one found is printed, standard error says how many bits\n"
     "are still missing, and the exit status is 1. The ROM is never written.\n")},

    {"make-patch", ToolCommand::MakePatch, 3,
     {{"ORIGINAL", false}, {"MODIFIED", false}, {"PATCH", false}}, false,
     kForceOption | kFormatOption,
     wxTRANSLATE("a BPS or IPS patch of the differences"),
     wxTRANSLATE("Writes a patch that turns the file ORIGINAL into the file MODIFIED: BPS\n"
     "when PATCH ends in .bps, IPS otherwise (.ips).\n"
     "  --format bps|ips   the format whatever the name\n"
     "BPS: the \"BPS1\" header, actions that keep unchanged bytes, copy bytes\n"
     "found elsewhere in either file or give new ones, then the CRC-32 of\n"
     "ORIGINAL, of MODIFIED and of the patch, so that it applies only to\n"
     "ORIGINAL and gives exactly MODIFIED.\n"
     "IPS: records of offset, length and bytes, run-length records where they\n"
     "are shorter, the \"EOF\" trailer, and the new length after it when\n"
     "MODIFIED is shorter; it reaches only the first 16 MB: files that differ\n"
     "past it are refused.\n"
     "A file longer than 16 MB and one record is refused, unread. PATCH is never\n"
     "one of the two files; an existing PATCH is replaced only when it begins\n"
     "with \"PATCH\" or \"BPS1\", any other file only with --force. Share the\n"
     "patch, never the ROM.\n")},

    {"apply-patch", ToolCommand::ApplyPatch, 3,
     {{"ORIGINAL", false}, {"PATCH", false}, {"OUTPUT", false}}, false, kForceOption,
     wxTRANSLATE("ORIGINAL with PATCH applied, into OUTPUT"),
     wxTRANSLATE("Applies the patch PATCH, BPS or IPS as its first bytes say, to the file\n"
     "ORIGINAL and writes the result to OUTPUT; ORIGINAL itself is never changed\n"
     "unless OUTPUT names it and --force is given, and no other existing file is\n"
     "replaced without --force; OUTPUT is never PATCH. A BPS patch is checked\n"
     "before anything is written: its own CRC-32, then the size and CRC-32 of\n"
     "ORIGINAL (\"This patch is for another file: it expects CRC-32 1A2B3C4D and\n"
     "40,976 bytes, ORIGINAL has 99887766 and 40,976 bytes.\"), and the CRC-32 of\n"
     "the result, made in memory. A patch that is cut short, has an action past\n"
     "the end of either file, extra bytes, or (IPS) lacks its \"EOF\" trailer or\n"
     "writes past 16 MB is refused with the byte where it failed. On every\n"
     "refusal the exit status is 1 and nothing is written; so it is for an\n"
     "ORIGINAL or a PATCH longer than 16 MB and one record, unread.\n")},

    {"make-demo", ToolCommand::MakeDemo, 1, {kRom}, false, kForceOption,
     wxTRANSLATE("write the demo ROM (our own tiles and levels)"),
     wxTRANSLATE("Writes the demo ROM to the new file ROM: the project's own tile pictures,\n"
     "palette and 50 generated maze levels at the \"Original\" offsets. An existing\n"
     "file is replaced only with --force. Open the ROM in the editor with Ctrl+O\n"
     "and accept the offsets.\n")},

    {"help", ToolCommand::Help, 1, {{"COMMAND", false}}, true, 0,
     wxTRANSLATE("show a command's help"),
     nullptr},
};

// clang-format on

}  // namespace

// clang-format off
const char kTextFormHelp[] = wxTRANSLATE(
    "  Level 3                     the heading: the level's slot, 1..50\n"
    "  14 rows of 28 characters    the cells as the level view shows them:\n"
    "                              0-7 a tile kind, G a guard, P the player\n"
    "  Guards: 10,13:5 3,4:0       COLUMN,ROW:KIND of each guard in slot order\n"
    "  Player: 27,12:0             the same for the player\n"
    "  KIND is the tile kind stored in the cell under the sprite (0 when ':KIND'\n"
    "  is left out); columns count 0-27 from the left, rows 0-13 from the top.\n"
    "  Between levels, empty lines and lines that begin with '#' are skipped.\n");
// clang-format on

const CommandEntry* CommandTable::begin() const
{
    // Together with end() this lets a range-based for loop run over a CommandTable object,
    // although the object holds no data and the array itself stays private to this file.
    return std::begin(kCommands);
}

// Takes its value from the array's own size, so a row added to or removed from the table needs no
// count to be updated elsewhere.
const CommandEntry* CommandTable::end() const
{
    // One past the last row: a bound to compare with, never to be dereferenced.
    return std::end(kCommands);
}

// Walks the rows in order and compares whole names, case included: "dump" finds its row, while
// "Dump", "dum" and an empty string find none. The result points into the table itself, so the
// caller must not delete it.
const CommandEntry* FindCommand(const std::string& name)
{
    // Taken by reference, as the address of the entry is returned below; a copy would be gone when
    // the function ends.
    for (const CommandEntry& entry : kCommands) {
        // The left side is a std::string, so this compares the characters. Two plain char pointers
        // would compare addresses instead.
        if (name == entry.name)
            return &entry;
    }
    // An unknown name is an ordinary result here, not an error: the caller has to test for null
    // before it uses the row.
    return nullptr;
}

// The same walk, keyed by the enum value. It serves code that already has a parsed command and
// needs the row's texts or options; the type of the argument picks the overload.
const CommandEntry* FindCommand(ToolCommand command)
{
    // The enum value is searched for, not used as an index, so the table can be put in another
    // order for the help without touching the enum.
    for (const CommandEntry& entry : kCommands) {
        // Only the first match counts, which is enough because no two rows share an enum value.
        if (entry.command == command)
            return &entry;
    }
    // Reached for ToolCommand::None, which has no row, and for a new enum value until its row is
    // added.
    return nullptr;
}

// Joins the name and the argument names with single spaces. Options and the program's own name are
// left out, so a caller that wants them adds them itself. Argument names are shown as they stand
// in the table, without translation.
std::string CommandUsage(const CommandEntry& entry)
{
    // Copied into a std::string, so that the appending below works on a text of its own and not on
    // the table's literal.
    std::string text = entry.name;
    // The bound is the row's own count, not kMostArguments: in a row with fewer than three
    // arguments the slots left over have a null name, and appending that to a string is undefined.
    for (int i = 0; i < entry.argumentCount; ++i) {
        // Only the last argument can be optional. For dump, with two arguments, that is i == 1, so
        // ROM stays plain and LEVEL gets the brackets; for help, with one argument, it is i == 0.
        const bool optional = entry.optionalLast && i == entry.argumentCount - 1;
        // The chain starts from a std::string because two char pointers cannot be added; from
        // there each + appends. An argument that is not optional gets empty strings in place of
        // the brackets, so export adds " ROM", then " LEVEL", then " FILE".
        text += std::string(" ") + (optional ? "[" : "") + entry.arguments[i].name
            + (optional ? "]" : "");
    }
    // Each argument brings its space in front, so no trailing space is left: "export ROM LEVEL
    // FILE", "help [COMMAND]".
    return text;
}

// Gives the name as typed on the command line, through the look-up by enum value. The pointer
// leads to a string literal, so it can be kept and must not be freed.
const char* ToolCommandName(ToolCommand command)
{
    // Null when the command has no row, so it is tested before the name is read.
    const CommandEntry* entry = FindCommand(command);
    // An empty string stands in for a missing row, so the result is never null and can be printed
    // or put into a std::string without a check.
    return entry != nullptr ? entry->name : "";
}
