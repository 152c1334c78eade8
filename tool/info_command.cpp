// info ROM: the bit count, then each level's bits, guards and row forms.

#include <cstdio>
#include <string>

#include "level/level_codec.h"
#include "rom/messages.h"
#include "tool/tool_commands.h"

namespace {

const char* const kRowFormNames[kRowEncodingCount] = {"Runs", "TwoTile", "Sparse", "FourTile",
                                                      "Raw"};

}  // namespace

int RunInfo(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    // Counted on a copy: the number a save of these levels writes.
    LevelStreamStats stats;
    const int32_t bits = CountStreamBits(session.Levels(), &stats);
    const int64_t maximum = LevelCapacityBits(session.Loaded().levelByteCount);
    // The 50 lines go into one buffer, printed in one piece.
    std::string text = std::string(BitCountText(bits, maximum).utf8_str()) + "\n";
    text.reserve(text.size() + kLevelCount * 96);
    char line[160];
    for (int index = 0; index < kLevelCount; ++index) {
        const int(&forms)[kRowEncodingCount] = stats.rowForms[index];
        std::snprintf(line, sizeof line,
                      "Level %2d: bits %d, guards %d, rows: %s %d, %s %d, %s %d, %s %d, %s %d\n",
                      index + 1, static_cast<int>(stats.levelBits[index]),
                      static_cast<int>(session.Levels().levels[index].guardCount),
                      kRowFormNames[0], forms[0], kRowFormNames[1], forms[1], kRowFormNames[2],
                      forms[2], kRowFormNames[3], forms[3], kRowFormNames[4], forms[4]);
        text += line;
    }
    session.Out() << text;
    return 0;
}
