/*
 * Turns the text of the offsets option into numbers, and sorts commands by whether they write the
 * ROM and which status a failure gives. Parsing works on local copies, so a rejected text leaves
 * the caller's offsets untouched.
 */
#include "tool/tool_request.h"

#include <cstddef>

namespace {

// A whole hexadecimal number from 0 to 7FFFFFFF, "0x" allowed before it.
bool ParseWholeHex(const std::string& text, int32_t& value)
{
    size_t i = 0;
    // A bare "0x" keeps its prefix here and then fails at the x, which is no hexadecimal digit.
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
        // Checked after each digit, so a long text is refused before the 64-bit number can
        // overflow.
        if (number > 0x7FFFFFFF)
            return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

}  // namespace

bool ParseOffsetsOption(const std::string& text, RomOffsets& offsets)
{
    std::string fields[4];
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // With "1,2,3,4,5" the fifth pass stops here, before it would write past the end of
        // `fields`.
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
    switch (command) {
    case ToolCommand::Import:
    case ToolCommand::Resave:
    case ToolCommand::Load:
    case ToolCommand::ImportAll:
    case ToolCommand::Copy:
    case ToolCommand::Swap:
    case ToolCommand::Move:
        return true;
    default:
        return false;
    }
}

int FailureStatus(ToolCommand command)
{
    return command == ToolCommand::Check || command == ToolCommand::Diff ? 2 : 1;
}
