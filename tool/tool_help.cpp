#include "tool/tool_help.h"

#include <algorithm>

#include <wx/translation.h>

#include "tool/command_table.h"

namespace {

// A text of the help (UTF-8, marked with wxTRANSLATE) in the user's
// language, as UTF-8.
std::string Translated(const char* text)
{
    return std::string(wxGetTranslation(wxString::FromUTF8(text)).utf8_str());
}

// clang-format off
// Shown by every command that reads a ROM.
constexpr char kOffsetOptionsHelp[] = wxTRANSLATE(
    "Offsets (hexadecimal, as in the editor's File Offsets dialog):\n"
    "  --offsets START,STOP,GRAPHICS,PALETTE   four whole hexadecimal numbers\n"
    "                      (0x allowed, at most 7FFFFFFF); a stop at or below\n"
    "                      the start becomes start + 1\n"
    "  --preset original|expanded   one of the dialog's presets\n"
    "  Without either, the offsets the editor remembers for this very file in\n"
    "  its Pitmaze.cfg (an entry counts only when its path leads to the file\n"
    "  that ROM opens), else \"Original\"; which ones were used is said on\n"
    "  standard error. That file is the one beside pitmaze-tool when it exists\n"
    "  or that folder can be written (a build tree), else\n"
    "  ~/.config/pitmaze/Pitmaze.cfg (in $XDG_CONFIG_HOME when that is set).\n"
    "  The file is only read. The commands that write the ROM (import, resave,\n"
    "  load, import-all, copy, swap) need --offsets, --preset or a remembered\n"
    "  entry. A ROM that does not hold the level range, the graphics and the\n"
    "  palette is noted on standard error, and the commands that write the ROM\n"
    "  refuse to write it unless --force is given.\n");
// clang-format on

constexpr char kGeneralHead[] = wxTRANSLATE(
    "Usage: pitmaze-tool COMMAND ARGUMENTS... [OPTIONS]\n"
    "Works on the 50 levels of a ROM without a window, with the editor's own code.\n"
    "\n"
    "Commands:\n");

// The general options, then (kOffsetOptionsHelp) the exit statuses.
constexpr char kGeneralOptions[] = wxTRANSLATE(
    "Options may stand before or after the arguments; '--' ends them.\n"
    "  -h, --help                show this help, or a command's with the command\n"
    "  --version                 show the version\n"
    "  --force                   commands that write a file: replace an existing\n"
    "                            file of another kind, but never a ROM (a file\n"
    "                            that begins with \"NES\" and byte 1A) unless the\n"
    "                            command writes a ROM (make-demo, apply-patch);\n"
    "                            commands that write the ROM: write one that\n"
    "                            does not hold the offsets' regions; import and\n"
    "                            import-all: read a level file that is not 408\n"
    "                            bytes\n");

constexpr char kExitStatusHelp[] = wxTRANSLATE(
    "Exit status: 0 on success, 1 when the work failed (the reason is printed),\n"
    "2 on a usage error; check and diff: 0 same, 1 different, 2 on every error,\n"
    "a failed write to standard output included; plan: 1 also when no plan\n"
    "saves the bits needed.\n");

// Where the summaries of the command list start, and the least gap before one.
constexpr size_t kSummaryColumn = 28;
constexpr size_t kLeastGap = 2;
// The gap before the summaries of the usages too long for the column,
// which are aligned with each other instead.
constexpr size_t kWideGap = 3;

// How a command's usage line shows the options of its own.
struct ShownOption {
    CommandOption option;
    const char* usage;
};
constexpr ShownOption kShownOptions[] = {
    {kLevelOption, "[--level LEVEL]"},
    {kScaleOption, "[--scale 1|2]"},
    {kOutputOption, "[-o FILE]"},
    {kNeedOption, "[--need BITS]"},
    {kFormatOption, "[--format bps|ips]"},
};

// "  dump ROM [LEVEL]": the command and its arguments, as the command list
// shows them.
std::string ListedUsage(const CommandEntry& entry)
{
    return "  " + CommandUsage(entry);
}

// The command list: each usage with its summary, and the lines a summary
// continues on under its first.
std::string CommandList()
{
    size_t wide = 0;
    for (const CommandEntry& entry : CommandTable()) {
        const size_t length = ListedUsage(entry).size();
        if (length + kLeastGap > kSummaryColumn)
            wide = std::max(wide, length + kWideGap);
    }
    std::string text;
    for (const CommandEntry& entry : CommandTable()) {
        std::string line = ListedUsage(entry);
        const size_t column = line.size() + kLeastGap > kSummaryColumn ? wide : kSummaryColumn;
        line.resize(column, ' ');
        for (const char c : Translated(entry.summary)) {
            line += c;
            if (c == '\n')
                line.append(column, ' ');
        }
        text += line + "\n";
    }
    return text;
}

// The help of one command: its usage line, its description and, for the
// commands that read a ROM, the offsets options.
std::string CommandHelp(const CommandEntry& entry)
{
    // TRANSLATORS: the start of a command's help; the command's usage follows.
    std::string text = Translated(wxTRANSLATE("Usage: pitmaze-tool ")) + CommandUsage(entry);
    for (const ShownOption& shown : kShownOptions) {
        if ((entry.options & shown.option) != 0)
            text += std::string(" ") + shown.usage;
    }
    // The offsets and --force of the commands that read a ROM are under
    // [OPTIONS], explained below the description.
    if ((entry.options & kOffsetsOptions) != 0)
        text += " [OPTIONS]";
    else if ((entry.options & kForceOption) != 0)
        text += " [--force]";
    std::string description = Translated(entry.description);
    const std::string marker = "<TEXT FORM>\n";
    const size_t at = description.find(marker);
    if (at != std::string::npos)
        description.replace(at, marker.size(), Translated(kTextFormHelp));
    text += "\n" + description;
    if ((entry.options & kOffsetsOptions) != 0)
        text += "\n" + Translated(kOffsetOptionsHelp);
    return text;
}

}  // namespace

std::string ToolHelpText(ToolCommand command)
{
    const CommandEntry* entry = FindCommand(command);
    if (entry == nullptr || entry->description == nullptr)
        return Translated(kGeneralHead) + CommandList() + "\n" + Translated(kGeneralOptions) + "\n"
            + Translated(kOffsetOptionsHelp) + "\n" + Translated(kExitStatusHelp);
    return CommandHelp(*entry);
}

std::string TryHelpText(ToolCommand command)
{
    const std::string name = ToolCommandName(command);
    const std::string help = "pitmaze-tool " + (name.empty() ? name : name + " ") + "--help";
    // TRANSLATORS: %s is the command to type, "pitmaze-tool --help".
    return std::string(wxString::Format(_("Try '%s' for more information."), help).utf8_str()) + "\n";
}
