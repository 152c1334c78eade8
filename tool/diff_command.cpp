// diff ROM1 ROM2: which levels differ, and how.

#include "pack/level_diff.h"
#include "tool/pack_commands.h"

int RunDiff(ToolSession& first, ToolSession& second)
{
    // The second ROM is loaded only when the first one was. Any failure becomes 2, as 1 already
    // means "different".
    if (first.LoadRom() != 0 || second.LoadRom() != 0)
        return 2;
    std::string text;
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string difference = LevelDifference(first.Levels(), second.Levels(), index);
        if (difference.empty())
            continue;
        text += "Level " + std::to_string(index + 1) + "\n";
        size_t start = 0;
        while (start < difference.size()) {
            // Relies on each line ending in '\n', the last one included; the length end + 1 -
            // start takes that newline along.
            const size_t end = difference.find('\n', start);
            text += "  " + difference.substr(start, end + 1 - start);
            start = end + 1;
        }
    }
    first.Out() << text;
    return text.empty() ? 0 : 1;
}
