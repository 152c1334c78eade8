#ifndef PITMAZE_TOOL_COMMAND_TABLE_H
#define PITMAZE_TOOL_COMMAND_TABLE_H

#include <string>

#include "tool/tool_request.h"

// The commands of pitmaze-tool, one row each: the one place that says what
// a command is called, what it takes and what its help says. The command
// line (tool_cli.cpp) declares each row to CLI11, the help (tool_help.cpp)
// is built from the rows, and a test checks that the manual page and the
// guide (docs/tool.md) list exactly these commands.

// One argument of a command, named as the help shows it.
struct CommandArgument {
    const char* name;  // "ROM", "LEVEL", ...
    bool isLevel;      // a level number 1..50, taken as the index 0..49
};

// The options a command takes (besides --help and --version, which every
// command answers), as bits of CommandEntry::options.
enum CommandOption : unsigned {
    kOffsetsOptions = 1U << 0,  // --offsets and --preset: the command reads a ROM
    kForceOption = 1U << 1,     // --force
    kLevelOption = 1U << 2,     // --level LEVEL (info, render, plan)
    kScaleOption = 1U << 3,     // --scale 1|2 (render)
    kOutputOption = 1U << 4,    // -o, --output FILE (dump)
    kNeedOption = 1U << 5,      // --need BITS (plan)
    kFormatOption = 1U << 6,    // --format bps|ips (make-patch)
};

constexpr int kMostArguments = 3;

struct CommandEntry {
    const char* name;  // as typed: "info", "make-demo", ...
    ToolCommand command;
    int argumentCount;
    CommandArgument arguments[kMostArguments];
    bool optionalLast;  // the last argument may be left out
    unsigned options;   // CommandOption bits
    // The line of the tool's help that lists the command; a '\n' in it
    // continues the line below, under the first.
    const char* summary;
    // The command's own help after its usage line; null for `help`, whose
    // help is the tool's. A line "<TEXT FORM>" stands for the text form of
    // dump and load (kTextFormHelp), shown there.
    const char* description;
};

// The text form of dump and load, as their help explains it.
extern const char kTextFormHelp[];

// The commands in the order the tool's help lists them.
class CommandTable
{
public:
    const CommandEntry* begin() const;
    const CommandEntry* end() const;
};

// The command typed as `name`, or null.
const CommandEntry* FindCommand(const std::string& name);

// The row of `command`, or null for ToolCommand::None.
const CommandEntry* FindCommand(ToolCommand command);

// The command and its arguments as the help and the manual page show them,
// an optional one in brackets: "dump ROM [LEVEL]".
std::string CommandUsage(const CommandEntry& entry);

#endif
