#include "tool/tool_cli.h"

#include <CLI/CLI.hpp>

#include <wx/intl.h>

#include "level/geometry.h"
#include "level/level_codec.h"
#include "tool/command_table.h"

namespace {

// A message of the command line's in the user's language, as UTF-8.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

// A level number that is none: `name` is the argument or option's value
// name (LEVEL, FROM, TO, A, B).
std::string NotALevelText(const std::string& name, const std::string& value)
{
    return Utf8(wxString::Format(_("%s must be a number from 1 to 50, not '%s'"), Text(name),
                                 Text(value)));
}

// A number in decimal digits only, at most `digits` of them, from `lowest`
// to `highest`.
bool ParseDecimal(const std::string& text, size_t digits, int lowest, int highest, int& number)
{
    if (text.empty() || text.size() > digits)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest)
        return false;
    number = value;
    return true;
}

// A level number as the user sees it, 1..50.
bool ParseLevelNumber(const std::string& text, int& index)
{
    if (!ParseDecimal(text, 3, 1, kLevelCount, index))
        return false;
    --index;
    return true;
}

// A number of bits for --need, 1 up to the longest stream.
bool ParseNeedBits(const std::string& text, int& bits)
{
    return ParseDecimal(text, 9, 1, kMaxStreamBits, bits);
}

// Whether an argument is written as an option ("-" alone is a file name:
// standard input or output).
bool LooksLikeOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

// The option's name in "--name" or "--name=value".
std::string OptionName(const std::string& argument)
{
    return argument.substr(0, argument.find('='));
}

// The values of the options, whichever command has them: one run parses
// one command.
struct OptionValues {
    std::string offsets;
    std::string preset;
    std::string level;
    int scale = 1;
    std::string need;
    std::string output = "-";
    std::string format;
    bool force = false;
};

// The commands of the table declared to CLI11, one subcommand each, and
// the variables that a parse fills in.
class Cli11Commands
{
public:
    Cli11Commands();

    // Whether some command has the option `name`, and whether it takes a
    // value there.
    bool IsAnyCommandsOption(const std::string& name) const;
    bool TakesValue(const std::string& name) const;

    // Whether the command has the option `name`.
    bool Has(const CommandEntry& entry, const std::string& name) const
    {
        return Subcommand(entry).get_option_no_throw(name) != nullptr;
    }

    // Parses `words`, the command's name first. False with CLI11's message.
    bool Parse(const std::vector<std::string>& words, std::string& error);

    // After a parse: whether the option was given, and the command's
    // arguments in their order.
    bool Given(const CommandEntry& entry, const std::string& name) const
    {
        return Subcommand(entry).count(name) > 0;
    }
    const std::vector<std::string>& Arguments(const CommandEntry& entry) const
    {
        return m_arguments[Index(entry)];
    }

    const OptionValues& Values() const { return m_values; }

private:
    static size_t Index(const CommandEntry& entry) { return size_t(&entry - CommandTable().begin()); }
    const CLI::App& Subcommand(const CommandEntry& entry) const
    {
        return *m_app.get_subcommand(entry.name);
    }
    void Declare(const CommandEntry& entry);

    CLI::App m_app;
    // The arguments of each command, in the order of the table. Sized once:
    // CLI11 keeps the address of each.
    std::vector<std::vector<std::string>> m_arguments;
    OptionValues m_values;
};

Cli11Commands::Cli11Commands()
    : m_arguments(size_t(CommandTable().end() - CommandTable().begin()))
{
    m_app.name("pitmaze-tool");
    m_app.set_help_flag();  // --help is found before CLI11 sees the arguments
    m_app.require_subcommand(1, 1);
    // Options are "--name" on every system: CLI11's Windows default would
    // take "/name" for one, and an absolute path for an unknown option. The
    // commands declared below take this over.
    m_app.allow_windows_style_options(false);
    for (const CommandEntry& entry : CommandTable())
        Declare(entry);
}

void Cli11Commands::Declare(const CommandEntry& entry)
{
    CLI::App* command = m_app.add_subcommand(entry.name);
    command->set_help_flag();
    // All arguments in one list: their number is checked afterwards, with
    // the names of those missing or too many.
    command->add_option("ARGUMENTS", m_arguments[Index(entry)])
        ->expected(0, CLI::detail::expected_max_vector_size);
    if ((entry.options & kOffsetsOptions) != 0) {
        CLI::Option* offsets = command->add_option("--offsets", m_values.offsets);
        CLI::Option* preset = command->add_option("--preset", m_values.preset)
                                  ->check(CLI::IsMember({"original", "expanded"}));
        offsets->excludes(preset);
    }
    if ((entry.options & kForceOption) != 0)
        command->add_flag("--force", m_values.force);
    if ((entry.options & kLevelOption) != 0)
        command->add_option("--level", m_values.level);
    if ((entry.options & kScaleOption) != 0)
        command->add_option("--scale", m_values.scale)->check(CLI::IsMember({1, 2}));
    if ((entry.options & kNeedOption) != 0)
        command->add_option("--need", m_values.need);
    if ((entry.options & kOutputOption) != 0)
        command->add_option("-o,--output", m_values.output);
    if ((entry.options & kFormatOption) != 0)
        command->add_option("--format", m_values.format)->check(CLI::IsMember({"bps", "ips"}));
}

bool Cli11Commands::IsAnyCommandsOption(const std::string& name) const
{
    for (const CommandEntry& entry : CommandTable()) {
        if (Has(entry, name))
            return true;
    }
    return false;
}

bool Cli11Commands::TakesValue(const std::string& name) const
{
    for (const CommandEntry& entry : CommandTable()) {
        const CLI::Option* option = Subcommand(entry).get_option_no_throw(name);
        if (option != nullptr && option->get_items_expected_min() > 0)
            return true;
    }
    return false;
}

bool Cli11Commands::Parse(const std::vector<std::string>& words, std::string& error)
{
    // CLI11 takes the words from the back of the list: last first.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        m_app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// What a first look at the arguments finds.
struct FirstLook {
    bool help = false;
    bool version = false;
    size_t commandAt = 0;  // the command word, or the number of arguments when none
};

// The first look, by hand because CLI11 cannot do it: --help and --version
// win over everything else (missing arguments, unknown options, values that
// CLI11 would refuse), and the command word may stand after options that
// belong to it, where CLI11 would take it for an argument of an option.
// False only for "--help=..." and "--version=...".
bool LookAtArguments(const std::vector<std::string>& arguments, const Cli11Commands& cli,
                     FirstLook& look, std::string& error)
{
    look.commandAt = arguments.size();
    bool ended = false;  // by "--"
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!ended && argument == "--") {
            ended = true;
            continue;
        }
        if (ended || !LooksLikeOption(argument)) {
            if (look.commandAt == arguments.size())
                look.commandAt = i;
            continue;
        }
        const std::string name = OptionName(argument);
        if (name == "--help" || name == "-h" || name == "--version") {
            if (name != argument) {
                error = Utf8(wxString::Format(_("option '%s' takes no value"), Text(name)));
                return false;
            }
            (name == "--version" ? look.version : look.help) = true;
        } else if (name == argument && cli.TakesValue(name)) {
            ++i;  // its value
        }
    }
    return true;
}

// Refuses an option that the command does not have, by hand: CLI11 would
// call it an extra argument, where the tool names it, and tells an option
// of another command from one that no command has.
bool CheckOptionsOf(const CommandEntry& entry, const std::vector<std::string>& arguments,
                    const Cli11Commands& cli, std::string& error)
{
    for (size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& argument = arguments[i];
        if (!LooksLikeOption(argument))
            continue;
        const std::string name = OptionName(argument);
        if (cli.Has(entry, name)) {
            if (name == argument && cli.TakesValue(name))
                ++i;  // its value
            continue;
        }
        error = cli.IsAnyCommandsOption(name)
            ? Utf8(wxString::Format(_("'%s' has no option %s"), entry.name, Text(name)))
            : Utf8(wxString::Format(_("unknown option '%s'"), Text(name)));
        return false;
    }
    return true;
}

// Hands the arguments to CLI11 and collects the command's own: those CLI11
// found, then those after "--". CLI11 takes options only after the
// subcommand they belong to, so the command goes first, then every other
// argument before "--" in its order. What follows "--" never reaches
// CLI11: it is an argument, whatever it looks like.
bool ParseWithCli11(const CommandEntry& entry, const std::vector<std::string>& arguments,
                    size_t commandAt, Cli11Commands& cli, std::vector<std::string>& words,
                    std::string& error)
{
    std::vector<std::string> commandFirst = {arguments[commandAt]};
    std::vector<std::string> afterEnd;
    bool ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i == commandAt)
            continue;
        if (!ended && arguments[i] == "--")
            ended = true;
        else
            (ended ? afterEnd : commandFirst).push_back(arguments[i]);
    }
    if (!cli.Parse(commandFirst, error))
        return false;
    words = cli.Arguments(entry);
    words.insert(words.end(), afterEnd.begin(), afterEnd.end());
    return true;
}

// Checks the number of the command's arguments, naming the one missing or
// the first too many, and takes each as a path or as a level index. By
// hand, because CLI11 takes them as one list: declared one by one, they
// would be refused in CLI11's words, which name neither the argument
// before the missing one nor the range of a level.
bool TakeArguments(const CommandEntry& entry, const std::vector<std::string>& words,
                   ToolCommandLine& line, std::string& error)
{
    const size_t most = size_t(entry.argumentCount);
    const size_t least = entry.optionalLast ? most - 1 : most;
    if (words.size() < least) {
        // TRANSLATORS: "'export' needs FILE after LEVEL"; the names are typed as they are.
        error = words.empty()
            ? Utf8(wxString::Format(_("'%s' needs %s after the command"), entry.name,
                                    entry.arguments[words.size()].name))
            : Utf8(wxString::Format(_("'%s' needs %s after %s"), entry.name,
                                    entry.arguments[words.size()].name,
                                    entry.arguments[words.size() - 1].name));
        return false;
    }
    if (words.size() > most) {
        error = Utf8(wxString::Format(_("'%s' takes no argument '%s'"), entry.name, Text(words[most])));
        return false;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        const CommandArgument& argument = entry.arguments[i];
        if (!argument.isLevel) {
            line.paths.push_back(words[i]);
            continue;
        }
        int level = -1;
        if (!ParseLevelNumber(words[i], level)) {
            error = NotALevelText(argument.name, words[i]);
            return false;
        }
        line.levels.push_back(level);
    }
    return true;
}

// "help" and "help COMMAND": the tool's help, or the command's.
bool AnswerHelpCommand(ToolCommandLine& line, std::string& error)
{
    line.action = ToolCommandLine::Action::Help;
    line.request.command = ToolCommand::None;
    if (line.paths.empty())
        return true;
    const CommandEntry* about = FindCommand(line.paths[0]);
    if (about == nullptr || about->command == ToolCommand::Help) {
        error = Utf8(wxString::Format(_("no help for '%s': not a command"), Text(line.paths[0])));
        return false;
    }
    line.request.command = about->command;
    return true;
}

// The offsets from --offsets or --preset, when one was given.
bool TakeOffsets(const CommandEntry& entry, const Cli11Commands& cli, ToolRequest& request,
                 std::string& error)
{
    const OptionValues& values = cli.Values();
    if ((entry.options & kOffsetsOptions) != 0 && cli.Given(entry, "--offsets")) {
        if (!ParseOffsetsOption(values.offsets, request.offsets)) {
            error = Utf8(wxString::Format(_("--offsets needs four whole hexadecimal numbers "
                                            "START,STOP,GRAPHICS,PALETTE (at most 7FFFFFFF), not '%s'"),
                                          Text(values.offsets)));
            return false;
        }
        request.offsetsSource = OffsetsSource::Given;
    } else if (!values.preset.empty()) {
        request.offsets = values.preset == "expanded" ? kExpandedOffsets : kOriginalOffsets;
        request.offsetsSource = OffsetsSource::Given;
    }
    return true;
}

// The request of a command that does work, from its arguments and options.
bool FillRequest(const CommandEntry& entry, const Cli11Commands& cli, ToolCommandLine& line,
                 std::string& error)
{
    ToolRequest& request = line.request;
    const OptionValues& values = cli.Values();
    if ((entry.options & kOffsetsOptions) != 0 && !line.paths.empty())
        request.romPath = line.paths[0];
    if (!TakeOffsets(entry, cli, request, error))
        return false;
    request.force = values.force;

    switch (entry.command) {
    case ToolCommand::Info:
        if (cli.Given(entry, "--level") && !ParseLevelNumber(values.level, request.level)) {
            error = NotALevelText("LEVEL", values.level);
            return false;
        }
        break;
    case ToolCommand::Export:
    case ToolCommand::Import:
        request.level = line.levels[0];
        request.filePath = line.paths[1];
        break;
    case ToolCommand::Render:
        request.filePath = line.paths[1];
        request.scale = values.scale;
        if (cli.Given(entry, "--level") && !ParseLevelNumber(values.level, request.level)) {
            error = NotALevelText("LEVEL", values.level);
            return false;
        }
        break;
    case ToolCommand::Plan:
        if (cli.Given(entry, "--level") && !ParseLevelNumber(values.level, request.level)) {
            error = NotALevelText("LEVEL", values.level);
            return false;
        }
        if (cli.Given(entry, "--need") && !ParseNeedBits(values.need, request.need)) {
            error = Utf8(wxString::Format(_("BITS must be a number from 1 to %d, not '%s'"),
                                          static_cast<int>(kMaxStreamBits), Text(values.need)));
            return false;
        }
        break;
    case ToolCommand::Dump:
        request.level = line.levels.empty() ? -1 : line.levels[0];
        request.filePath = values.output;
        break;
    case ToolCommand::MakeDemo:
        request.romPath = line.paths[0];
        break;
    case ToolCommand::MakePatch:
        request.patchFormat = values.format;
        break;
    default:
        break;
    }
    return true;
}

}  // namespace

// The steps: a first look finds --help, --version and the command word; the
// options are checked against the command; CLI11 parses the command's
// options and collects its arguments; their number is checked and level
// numbers converted; then the request is filled in (or `help` answered).
bool ParseCommandLine(const std::vector<std::string>& arguments, ToolCommandLine& line,
                      std::string& error)
{
    line = ToolCommandLine();
    Cli11Commands cli;
    FirstLook look;
    if (!LookAtArguments(arguments, cli, look, error))
        return false;

    const CommandEntry* entry = nullptr;
    if (look.commandAt < arguments.size()) {
        entry = FindCommand(arguments[look.commandAt]);
        if (entry == nullptr) {
            error = Utf8(wxString::Format(_("unknown command '%s'"), Text(arguments[look.commandAt])));
            return false;
        }
        line.request.command = entry->command;  // from here on, for the hint
    }
    if (look.version || look.help) {
        line.action = look.version ? ToolCommandLine::Action::Version
                                   : ToolCommandLine::Action::Help;
        return true;
    }
    if (entry == nullptr) {
        error = Utf8(_("no command given"));
        return false;
    }

    std::vector<std::string> words;
    if (!CheckOptionsOf(*entry, arguments, cli, error)
        || !ParseWithCli11(*entry, arguments, look.commandAt, cli, words, error)
        || !TakeArguments(*entry, words, line, error))
        return false;
    if (entry->command == ToolCommand::Help)
        return AnswerHelpCommand(line, error);
    return FillRequest(*entry, cli, line, error);
}
