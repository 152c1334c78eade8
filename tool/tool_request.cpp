#include "tool/tool_request.h"

#include <cstddef>

#include "level/geometry.h"

namespace {

struct CommandSpec {
    const char* name;
    ToolCommand command;
    size_t minArguments;  // after the command name
    size_t maxArguments;
    const char* arguments[3];  // their names, for messages
};

constexpr CommandSpec kCommands[] = {
    {"info", ToolCommand::Info, 1, 1, {"ROM"}},
    {"export", ToolCommand::Export, 3, 3, {"ROM", "LEVEL", "FILE"}},
    {"import", ToolCommand::Import, 3, 3, {"ROM", "LEVEL", "FILE"}},
    {"resave", ToolCommand::Resave, 1, 1, {"ROM"}},
    {"render", ToolCommand::Render, 2, 2, {"ROM", "PNG"}},
    {"dump", ToolCommand::Dump, 1, 2, {"ROM", "LEVEL"}},
    {"make-demo", ToolCommand::MakeDemo, 1, 1, {"ROM"}},
};

enum class Option { Help, Offsets, Preset, Level, Scale, Force };

struct OptionSpec {
    const char* name;  // without the leading "--"
    Option option;
    bool takesValue;
};

constexpr OptionSpec kOptions[] = {
    {"help", Option::Help, false},    {"offsets", Option::Offsets, true},
    {"preset", Option::Preset, true}, {"level", Option::Level, true},
    {"scale", Option::Scale, true},   {"force", Option::Force, false},
};

const CommandSpec* FindCommand(const std::string& name)
{
    for (const CommandSpec& entry : kCommands) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

const OptionSpec* FindOption(const std::string& name)
{
    for (const OptionSpec& entry : kOptions) {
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

bool TakesRom(ToolCommand command)
{
    return command != ToolCommand::MakeDemo && command != ToolCommand::None;
}

// The commands that write a file, the ROM or another, and so take --force.
bool WritesAFile(ToolCommand command)
{
    return WritesRom(command) || command == ToolCommand::Export || command == ToolCommand::Render
        || command == ToolCommand::MakeDemo;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A whole hexadecimal number from 0 to 7FFFFFFF, "0x" allowed before it.
bool ParseWholeHex(const std::string& text, int32_t& value)
{
    size_t i = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        i = 2;
    if (i == text.size())
        return false;
    int64_t number = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return false;
        number = number * 16 + digit;
        if (number > 0x7FFFFFFF)
            return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

// An option given on the command line, checked once the command is known.
struct GivenOption {
    Option option;
    std::string value;
};

bool ApplyOption(const GivenOption& given, ToolRequest& request, bool& offsetsSeen,
                 bool& presetSeen, std::string& error)
{
    const std::string command = ToolCommandName(request.command);
    switch (given.option) {
    case Option::Help:
        return true;
    case Option::Force:
        if (!WritesAFile(request.command)) {
            error = "'" + command + "' writes no file and takes no --force";
            return false;
        }
        request.force = true;
        return true;
    case Option::Offsets:
    case Option::Preset:
        if (!TakesRom(request.command)) {
            error = "'" + command + "' takes no offsets";
            return false;
        }
        if (given.option == Option::Offsets) {
            offsetsSeen = true;
            if (!ParseOffsetsOption(given.value, request.offsets)) {
                error = "--offsets needs four whole hexadecimal numbers "
                        "START,STOP,GRAPHICS,PALETTE (at most 7FFFFFFF), not '"
                    + given.value + "'";
                return false;
            }
        } else {
            presetSeen = true;
            if (given.value == "original") {
                request.offsets = kOriginalOffsets;
            } else if (given.value == "expanded") {
                request.offsets = kExpandedOffsets;
            } else {
                error = "--preset must be 'original' or 'expanded', not '" + given.value + "'";
                return false;
            }
        }
        if (offsetsSeen && presetSeen) {
            error = "--offsets and --preset cannot be used together";
            return false;
        }
        request.offsetsSource = OffsetsSource::Given;
        return true;
    case Option::Level:
        if (request.command != ToolCommand::Render) {
            error = "'" + command + "' has no option --level";
            return false;
        }
        if (!ParseLevelNumber(given.value, request.level)) {
            error = "LEVEL must be a number from 1 to 50, not '" + given.value + "'";
            return false;
        }
        return true;
    case Option::Scale:
        if (request.command != ToolCommand::Render) {
            error = "'" + command + "' has no option --scale";
            return false;
        }
        if (given.value != "1" && given.value != "2") {
            error = "--scale must be 1 or 2, not '" + given.value + "'";
            return false;
        }
        request.scale = given.value == "2" ? 2 : 1;
        return true;
    }
    return true;
}

}  // namespace

const char* ToolCommandName(ToolCommand command)
{
    for (const CommandSpec& entry : kCommands) {
        if (entry.command == command)
            return entry.name;
    }
    return "";
}

bool ParseOffsetsOption(const std::string& text, RomOffsets& offsets)
{
    std::string fields[4];
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (count == 4)
            return false;
        fields[count++] = text.substr(start, comma == std::string::npos ? comma : comma - start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (count != 4)
        return false;
    RomOffsets parsed;
    if (!ParseWholeHex(fields[0], parsed.levelStart) || !ParseWholeHex(fields[1], parsed.levelStop)
        || !ParseWholeHex(fields[2], parsed.graphicsOffset)
        || !ParseWholeHex(fields[3], parsed.paletteOffset))
        return false;
    CorrectLevelStop(parsed);
    offsets = parsed;
    return true;
}

bool WritesRom(ToolCommand command)
{
    return command == ToolCommand::Import || command == ToolCommand::Resave;
}

bool ParseToolCommandLine(const std::vector<std::string>& arguments, ToolRequest& request,
                          std::string& error)
{
    request = ToolRequest();

    // First pass: split options from the other arguments. An option error
    // is reported once the command is known, so that the hint can name it.
    std::vector<GivenOption> options;
    std::vector<std::string> words;
    std::string optionError;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h") {
            request.help = true;
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(2,
                                                 equals == std::string::npos ? equals : equals - 2);
        const OptionSpec* entry = argument[1] == '-' ? FindOption(name) : nullptr;
        if (entry == nullptr) {
            if (optionError.empty())
                optionError = "unknown option '" + argument.substr(0, equals) + "'";
            continue;
        }
        GivenOption given = {entry->option, std::string()};
        if (!entry->takesValue) {
            if (equals != std::string::npos && optionError.empty())
                optionError = "option '--" + name + "' takes no value";
            if (entry->option == Option::Help)
                request.help = request.help || equals == std::string::npos;
            else if (equals == std::string::npos)
                options.push_back(given);
            continue;
        }
        if (equals != std::string::npos) {
            given.value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            given.value = arguments[++i];
        } else {
            if (optionError.empty())
                optionError = "option '--" + name + "' needs a value";
            continue;
        }
        options.push_back(given);
    }

    // The command.
    if (words.empty()) {
        if (request.help && optionError.empty())
            return true;
        error = optionError.empty() ? "no command given" : optionError;
        return false;
    }
    const CommandSpec* command = FindCommand(words[0]);
    if (command == nullptr) {
        error = "unknown command '" + words[0] + "'";
        return false;
    }
    request.command = command->command;
    if (!optionError.empty()) {
        error = optionError;
        return false;
    }
    if (request.help)
        return true;

    // Its arguments.
    const size_t count = words.size() - 1;
    if (count < command->minArguments) {
        error = "'" + words[0] + "' needs " + command->arguments[count] + " after ";
        error += count == 0 ? "the command" : command->arguments[count - 1];
        return false;
    }
    if (count > command->maxArguments) {
        error = "'" + words[0] + "' takes no argument '" + words[command->maxArguments + 1] + "'";
        return false;
    }
    request.romPath = words[1];
    switch (request.command) {
    case ToolCommand::Export:
    case ToolCommand::Import:
        if (!ParseLevelNumber(words[2], request.level)) {
            error = "LEVEL must be a number from 1 to 50, not '" + words[2] + "'";
            return false;
        }
        request.filePath = words[3];
        break;
    case ToolCommand::Render:
        request.filePath = words[2];
        break;
    case ToolCommand::Dump:
        if (count == 2 && !ParseLevelNumber(words[2], request.level)) {
            error = "LEVEL must be a number from 1 to 50, not '" + words[2] + "'";
            return false;
        }
        break;
    default:
        break;
    }

    bool offsetsSeen = false;
    bool presetSeen = false;
    for (const GivenOption& given : options) {
        if (!ApplyOption(given, request, offsetsSeen, presetSeen, error))
            return false;
    }
    return true;
}
