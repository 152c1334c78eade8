// info ROM: the bit count, then each level's bits, guards and row forms;
// info ROM --level N: that level row by row.

#include <cstdio>
#include <string>

#include "level/level_codec.h"
#include "rom/messages.h"
#include "tool/tool_commands.h"

namespace {

// One level as the editor's row costs show it: each row's form and bits
// (rows counted from 0, as the editor's status bar counts them), the
// guards' and player's bits, then their sum, the level's share.
std::string LevelRowsText(const LevelStreamStats& stats, const LevelRecord& level, int index)
{
    std::string text;
    char line[80];
    for (int row = 0; row < kMapRows; ++row) {
        std::snprintf(line, sizeof line, "Row %2d: %s %d\n", row,
                      RowEncodingName(stats.rowForm[index][row]),
                      static_cast<int>(stats.rowBits[index][row]));
        text += line;
    }
    std::snprintf(line, sizeof line, "Guards and player: %d\nLevel %d: %d bits\n",
                  static_cast<int>(LevelSpriteBits(level.guardCount)), index + 1,
                  static_cast<int>(stats.levelBits[index]));
    return text + line;
}

}  // namespace

int RunInfo(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    // Counted on a copy: the number a save of these levels writes.
    LevelStreamStats stats;
    const int32_t bits = CountStreamBits(session.Levels(), &stats);
    const int level = session.Request().level;
    if (level >= 0) {
        session.Out() << LevelRowsText(stats, session.Levels().levels[level], level);
        return 0;
    }
    const int64_t maximum = LevelCapacityBits(session.Loaded().levelByteCount);
    // The 50 lines go into one buffer, printed in one piece.
    std::string text = std::string(BitCountLine(bits, maximum).utf8_str()) + "\n";
    text.reserve(text.size() + kLevelCount * 96);
    char line[160];
    for (int index = 0; index < kLevelCount; ++index) {
        const int(&forms)[kRowEncodingCount] = stats.rowForms[index];
        std::snprintf(line, sizeof line,
                      "Level %2d: bits %d, guards %d, rows: %s %d, %s %d, %s %d, %s %d, %s %d\n",
                      index + 1, static_cast<int>(stats.levelBits[index]),
                      static_cast<int>(session.Levels().levels[index].guardCount),
                      RowEncodingName(RowEncoding::Runs), forms[0],
                      RowEncodingName(RowEncoding::TwoTile), forms[1],
                      RowEncodingName(RowEncoding::Sparse), forms[2],
                      RowEncodingName(RowEncoding::FourTile), forms[3],
                      RowEncodingName(RowEncoding::Raw), forms[4]);
        text += line;
    }
    session.Out() << text;
    return 0;
}
