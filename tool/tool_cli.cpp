#include "tool/tool_cli.h"

#include <functional>

#include <CLI/CLI.hpp>

#include "level/geometry.h"

namespace {

// The arguments of one command: their names (as the help shows them) and
// whether each is a level number. All are required unless `optionalLast`.
struct ArgumentSpec {
    const char* name;
    bool isLevel;
};

constexpr int kMostArguments = 3;

struct CommandEntry {
    const char* name;
    ToolCommand command;
    int argumentCount;
    ArgumentSpec arguments[kMostArguments];
    bool optionalLast;
    bool readsRom;    // takes --offsets and --preset
    bool takesForce;  // writes a file or a ROM that --force may allow
};

constexpr ArgumentSpec kRom = {"ROM", false};

constexpr CommandEntry kCommands[] = {
    {"info", ToolCommand::Info, 1, {kRom}, false, true, false},
    {"export", ToolCommand::Export, 3, {kRom, {"LEVEL", true}, {"FILE", false}}, false, true,
     true},
    {"import", ToolCommand::Import, 3, {kRom, {"LEVEL", true}, {"FILE", false}}, false, true,
     true},
    {"resave", ToolCommand::Resave, 1, {kRom}, false, true, true},
    {"render", ToolCommand::Render, 2, {kRom, {"PNG", false}}, false, true, true},
    {"dump", ToolCommand::Dump, 2, {kRom, {"LEVEL", true}}, true, true, true},
    {"load", ToolCommand::Load, 2, {kRom, {"TEXT", false}}, false, true, true},
    {"export-all", ToolCommand::ExportAll, 2, {kRom, {"DIR", false}}, false, true, true},
    {"import-all", ToolCommand::ImportAll, 2, {kRom, {"DIR", false}}, false, true, true},
    {"copy", ToolCommand::Copy, 3, {kRom, {"FROM", true}, {"TO", true}}, false, true, true},
    {"swap", ToolCommand::Swap, 3, {kRom, {"A", true}, {"B", true}}, false, true, true},
    {"check", ToolCommand::Check, 1, {kRom}, false, true, false},
    {"diff", ToolCommand::Diff, 2, {{"ROM1", false}, {"ROM2", false}}, false, true, false},
    {"make-patch", ToolCommand::MakePatch, 3,
     {{"ORIGINAL", false}, {"MODIFIED", false}, {"PATCH", false}}, false, false, true},
    {"apply-patch", ToolCommand::ApplyPatch, 3, {kRom, {"PATCH", false}, {"OUT", false}}, false,
     false, true},
    {"make-demo", ToolCommand::MakeDemo, 1, {kRom}, false, false, true},
    {"help", ToolCommand::Help, 1, {{"COMMAND", false}}, true, false, false},
};
constexpr size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);

const CommandEntry* FindCommand(const std::string& name)
{
    for (const CommandEntry& entry : kCommands) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

// A level number as the user sees it, 1..50, in decimal digits only.
bool ParseLevelNumber(const std::string& text, int& index)
{
    if (text.empty() || text.size() > 3)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kLevelCount)
        return false;
    index = value - 1;
    return true;
}

// The option's name in "--name" or "--name=value".
std::string OptionName(const std::string& argument)
{
    return argument.substr(0, argument.find('='));
}

// The declarations: one CLI11 subcommand a command, each with its
// arguments and options, the values landing in the fields below.
struct Declared {
    CLI::App app;
    std::vector<std::string> words[kCommandCount];  // arguments, per command of kCommands
    std::string offsets;
    std::string preset;
    std::string level;
    int scale = 1;
    std::string output = "-";
    bool force = false;
};

void Declare(Declared& declared)
{
    CLI::App& app = declared.app;
    app.name("pitmaze-tool");
    app.set_help_flag();  // --help is read before CLI11 sees the arguments
    app.require_subcommand(1, 1);
    size_t index = 0;
    for (const CommandEntry& entry : kCommands) {
        CLI::App* command = app.add_subcommand(entry.name);
        command->set_help_flag();
        std::vector<std::string>& words = declared.words[index++];
        // All arguments in one list; their number is checked with the
        // names of those missing or too many.
        command->add_option("ARGUMENTS", words)->expected(0, CLI::detail::expected_max_vector_size);
        if (entry.readsRom) {
            CLI::Option* offsets = command->add_option("--offsets", declared.offsets);
            CLI::Option* preset = command->add_option("--preset", declared.preset)
                                      ->check(CLI::IsMember({"original", "expanded"}));
            offsets->excludes(preset);
        }
        if (entry.takesForce)
            command->add_flag("--force", declared.force);
        if (entry.command == ToolCommand::Render) {
            command->add_option("--level", declared.level);
            command->add_option("--scale", declared.scale)->check(CLI::IsMember({1, 2}));
        }
        if (entry.command == ToolCommand::Dump)
            command->add_option("-o,--output", declared.output);
    }
}

// Whether `name` is an option that takes a value in any command.
bool TakesValue(const Declared& declared, const std::string& name)
{
    const CLI::App& app = declared.app;
    for (const CLI::App* command : app.get_subcommands(std::function<bool(const CLI::App*)>())) {
        const CLI::Option* option = command->get_option_no_throw(name);
        if (option != nullptr && option->get_items_expected_min() > 0)
            return true;
    }
    return false;
}

}  // namespace

const char* ToolCommandName(ToolCommand command)
{
    for (const CommandEntry& entry : kCommands) {
        if (entry.command == command)
            return entry.name;
    }
    return "";
}

bool ParseCommandLine(const std::vector<std::string>& arguments, ToolCommandLine& line,
                      std::string& error)
{
    line = ToolCommandLine();
    Declared declared;
    Declare(declared);

    // Find the command, wherever it stands, and the options that CLI11 is
    // not to see: --help and --version win over everything else.
    bool help = false;
    bool version = false;
    size_t commandAt = arguments.size();
    bool ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !ended && argument.size() > 1 && argument[0] == '-';
        if (!ended && argument == "--") {
            ended = true;
            continue;
        }
        if (isOption) {
            const std::string name = OptionName(argument);
            if (name == "--help" || name == "-h" || name == "--version") {
                if (name != argument) {
                    error = "option '" + name + "' takes no value";
                    return false;
                }
                (name == "--version" ? version : help) = true;
            } else if (name == argument && TakesValue(declared, name)) {
                ++i;  // its value
            }
            continue;
        }
        if (commandAt == arguments.size())
            commandAt = i;
    }

    const CommandEntry* entry = nullptr;
    if (commandAt < arguments.size()) {
        entry = FindCommand(arguments[commandAt]);
        if (entry == nullptr) {
            error = "unknown command '" + arguments[commandAt] + "'";
            return false;
        }
        line.request.command = entry->command;
    }
    if (version) {
        line.action = ToolCommandLine::Action::Version;
        return true;
    }
    if (help) {
        line.action = ToolCommandLine::Action::Help;
        return true;
    }
    if (entry == nullptr) {
        error = "no command given";
        return false;
    }

    // Options that the command does not have, named before CLI11 would.
    const CLI::App* command = declared.app.get_subcommand(entry->name);
    for (size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        const std::string name = OptionName(argument);
        if (command->get_option_no_throw(name) != nullptr) {
            if (name == argument && TakesValue(declared, name))
                ++i;
            continue;
        }
        error = TakesValue(declared, name) || name == "--force"
            ? "'" + std::string(entry->name) + "' has no option " + name
            : "unknown option '" + name + "'";
        return false;
    }

    // The command first, then every other argument before "--" in its
    // order: options given before the command belong to it. What follows
    // "--" are arguments, whatever they look like.
    std::vector<std::string> reordered = {arguments[commandAt]};
    std::vector<std::string> afterEnd;
    bool afterMark = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i == commandAt)
            continue;
        if (!afterMark && arguments[i] == "--")
            afterMark = true;
        else
            (afterMark ? afterEnd : reordered).push_back(arguments[i]);
    }
    std::vector<std::string> reversed(reordered.rbegin(), reordered.rend());
    try {
        declared.app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }

    const size_t index = size_t(entry - kCommands);
    std::vector<std::string>& words = declared.words[index];
    words.insert(words.end(), afterEnd.begin(), afterEnd.end());
    const size_t most = size_t(entry->argumentCount);
    const size_t least = entry->optionalLast ? most - 1 : most;
    if (words.size() < least) {
        error = "'" + std::string(entry->name) + "' needs " + entry->arguments[words.size()].name
            + " after "
            + (words.empty() ? std::string("the command") : entry->arguments[words.size() - 1].name);
        return false;
    }
    if (words.size() > most) {
        error = "'" + std::string(entry->name) + "' takes no argument '" + words[most] + "'";
        return false;
    }
    ToolRequest& request = line.request;
    for (size_t i = 0; i < words.size(); ++i) {
        const ArgumentSpec& argument = entry->arguments[i];
        if (!argument.isLevel) {
            line.paths.push_back(words[i]);
            continue;
        }
        int level = -1;
        if (!ParseLevelNumber(words[i], level)) {
            error = std::string(argument.name) + " must be a number from 1 to 50, not '"
                + words[i] + "'";
            return false;
        }
        line.levels.push_back(level);
    }
    if (entry->command == ToolCommand::Help) {
        line.action = ToolCommandLine::Action::Help;
        request.command = ToolCommand::None;
        if (!line.paths.empty()) {
            const CommandEntry* about = FindCommand(line.paths[0]);
            if (about == nullptr || about->command == ToolCommand::Help) {
                error = "no help for '" + line.paths[0] + "': not a command";
                return false;
            }
            request.command = about->command;
        }
        return true;
    }

    if (entry->readsRom && !line.paths.empty())
        request.romPath = line.paths[0];
    if (entry->readsRom && declared.app.get_subcommand(entry->name)->count("--offsets") > 0) {
        if (!ParseOffsetsOption(declared.offsets, request.offsets)) {
            error = "--offsets needs four whole hexadecimal numbers "
                    "START,STOP,GRAPHICS,PALETTE (at most 7FFFFFFF), not '"
                + declared.offsets + "'";
            return false;
        }
        request.offsetsSource = OffsetsSource::Given;
    } else if (!declared.preset.empty()) {
        request.offsets = declared.preset == "expanded" ? kExpandedOffsets : kOriginalOffsets;
        request.offsetsSource = OffsetsSource::Given;
    }
    request.force = declared.force;

    switch (entry->command) {
    case ToolCommand::Export:
    case ToolCommand::Import:
        request.level = line.levels[0];
        request.filePath = line.paths[1];
        break;
    case ToolCommand::Render:
        request.filePath = line.paths[1];
        request.scale = declared.scale;
        if (declared.app.get_subcommand("render")->count("--level")
            && !ParseLevelNumber(declared.level, request.level)) {
            error = "LEVEL must be a number from 1 to 50, not '" + declared.level + "'";
            return false;
        }
        break;
    case ToolCommand::Dump:
        request.level = line.levels.empty() ? -1 : line.levels[0];
        request.filePath = declared.output;
        break;
    case ToolCommand::MakeDemo:
        request.romPath = line.paths[0];
        break;
    default:
        break;
    }
    return true;
}
